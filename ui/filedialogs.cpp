/*
 * Asks for a file name, through an installed handler if there is one and otherwise through
 * QFileDialog. Filters arrive as pairs of description and patterns separated by "|". qtFilters
 * turns each pair into one Qt filter in the same order, so a filter's index means the same in the
 * request, in Qt's list and in the answer; filterSuffix and askFileName depend on that.
 */
#include "ui/filedialogs.h"

#include <QDateTime>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QStringList>
#include <QTreeView>
#include <algorithm>

namespace orvane {

namespace {
// Constructed on first use, so a handler can be installed at any point, even during static
// initialisation.
FileDialogHandler& handler() {
  static FileDialogHandler h;
  return h;
}

// The detail view's size, type and date columns as wide as what they show,
// and the name column taking the rest.
void WidenColumns(QFileDialog& dialog) {
  // Found by the object name Qt gives the view; a dialog without it keeps its columns.
  auto* view = dialog.findChild<QTreeView*>("treeView");
  if (!view) return;
  const QFontMetrics fm(view->font());
  const int pad = 3 * fm.averageCharWidth();
  const QString date =
      QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QLocale::ShortFormat);
  const int widths[] = {fm.horizontalAdvance("1023.99 KiB"), fm.horizontalAdvance("plain text document"),
                        fm.horizontalAdvance(date)};
  QHeaderView* header = view->header();
  int others = 0;
  // Section 0 is the name column, so widths[0] belongs to section 1. The second condition stops
  // early when the view has fewer columns.
  for (int i = 0; i < 3 && i + 1 < header->count(); ++i) {
    header->resizeSection(i + 1, widths[i] + pad);
    others += widths[i] + pad;
  }
  // With a viewport of 800 and 350 taken by the others, the name column gets 450; it is never made
  // narrower than it was.
  header->resizeSection(0, std::max(header->sectionSize(0), view->viewport()->width() - others));
}

}  // namespace

void setFileDialogHandler(FileDialogHandler h) { handler() = std::move(h); }

// Qt's own dialog opens too narrow for its size, type and date columns.
QSize StartSize(const QWidget& dialog, const QWidget* parent) {
  QSize size = dialog.sizeHint().expandedTo(QSize(820, 520));
  // Each side is capped separately: with 800 x 600 available the limit is 720 x 540, so a start
  // size of 820 x 520 becomes 720 x 520.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  return size;
}

// "Range files (*.RAN)|*.RAN|All files (*.*)|*.*" gives "Range files (*.RAN *.ran)" and "All files
// (*)". A last part without a partner is dropped.
QStringList qtFilters(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split('|');
  QStringList result;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const int paren = static_cast<int>(description.indexOf('('));
    if (paren >= 0) description = description.left(paren);
    description = description.trimmed();
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      const QString pattern = p.trimmed();
      // "*.*" would ask for a dot in the name; "*" also takes files without a suffix.
      if (pattern == "*.*") {
        patterns << "*";
        continue;
      }
      patterns << pattern;
      if (pattern.toLower() != pattern) patterns << pattern.toLower();
      if (pattern.toUpper() != pattern) patterns << pattern.toUpper();
    }
    // A list such as "*.RAN;*.ran" produces both spellings twice.
    patterns.removeDuplicates();
    // Qt reads the patterns from the last parenthesised group only.
    result << description + " (" + patterns.join(' ') + ")";
  }
  return result;
}

// Gives a suffix only where the filter names exactly one plain one: "*.ran" gives "ran", while
// "*.*", "*.tar.gz" or "*.a;*.b" give the fallback, as does the -1 of a filter not found.
QString filterSuffix(const QString& pipeFilter, int index, const QString& fallback) {
  const QStringList parts = pipeFilter.split('|');
  if (index < 0 || 2 * index + 1 >= parts.size()) return fallback;
  const QStringList patterns = parts[2 * index + 1].split(';', Qt::SkipEmptyParts);
  if (patterns.size() != 1) return fallback;
  const QString pattern = patterns[0].trimmed();
  if (!pattern.startsWith("*.")) return fallback;
  const QString suffix = pattern.mid(2);
  if (suffix.isEmpty() || suffix.contains('*') || suffix.contains('?') || suffix.contains('.'))
    return fallback;
  return suffix;
}

FileDialogAnswer askFileName(QWidget* parent, const FileDialogRequest& request) {
  // The handler replaces the whole dialog and gets the request unchanged.
  if (handler()) return handler()(request);
  QFileDialog dialog(parent, request.title, request.directory);
  dialog.setAcceptMode(request.kind == FileDialogRequest::Save ? QFileDialog::AcceptSave
                                                               : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.kind == FileDialogRequest::Save ? QFileDialog::AnyFile
                                                             : QFileDialog::ExistingFile);
  // Qt asks nothing before an overwrite, so a Save answer may name an existing file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = qtFilters(request.filter);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 0 && request.filterIndex < filters.size())
    dialog.selectNameFilter(filters[request.filterIndex]);
  // Holds until another filter is chosen; the preselection above happens before the signal is
  // connected.
  dialog.setDefaultSuffix(request.defaultSuffix);
  // With several formats to save in, a name typed without a suffix gets the
  // chosen format's, so that the file shows under that filter when opened.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
    dialog.setDefaultSuffix(
        filterSuffix(request.filter, static_cast<int>(filters.indexOf(chosen)), request.defaultSuffix));
  });
  if (!request.fileName.isEmpty() && !request.fileName.contains('*')) dialog.selectFile(request.fileName);
  dialog.resize(StartSize(dialog, parent));
  WidenColumns(dialog);
  FileDialogAnswer answer;
  // A cancelled dialog returns the answer as default constructed.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
  answer.path = dialog.selectedFiles().first();
  answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  // An empty filter string makes no Qt filters, so the lookup gives -1; callers get 0 instead.
  if (answer.filterIndex < 0) answer.filterIndex = 0;
  return answer;
}

}  // namespace orvane
