/*
 * Asks the user for a file name, either through a Qt file dialog or through a replaceable handler
 * that answers in its place. Filters arrive as pipe-separated text and are turned into Qt's form
 * before the dialog sees them.
 */
#include "app/filedialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace orvane {

namespace {
FileDialogHandler& handler() {
  static FileDialogHandler h;
  return h;
}
}  // namespace

// An empty handler brings the Qt dialog back, because askFileName tests the stored one on each
// call.
void setFileDialogHandler(FileDialogHandler h) { handler() = std::move(h); }

QStringList qtFilters(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split('|');
  QStringList result;
  // Parts go in pairs, description then patterns; a last part without a partner is dropped. "Text
  // (*.Txt)|*.Txt" becomes "Text (*.Txt *.txt *.TXT)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const int paren = static_cast<int>(description.indexOf('('));
    if (paren >= 0) description = description.left(paren);
    description = description.trimmed();
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      const QString pattern = p.trimmed();
      // In Qt "*.*" would miss names without a dot, so it becomes "*".
      if (pattern == "*.*") {
        patterns << "*";
        continue;
      }
      patterns << pattern;
      if (pattern.toLower() != pattern) patterns << pattern.toLower();
      if (pattern.toUpper() != pattern) patterns << pattern.toUpper();
    }
    patterns.removeDuplicates();
    // Qt reads the patterns from the last parenthesised group only.
    result << description + " (" + patterns.join(' ') + ")";
  }
  return result;
}

FileDialogAnswer askFileName(QWidget* parent, const FileDialogRequest& request) {
  if (handler()) return handler()(request);
  QFileDialog dialog(parent, request.title, request.directory);
  dialog.setAcceptMode(request.kind == FileDialogRequest::Save ? QFileDialog::AcceptSave
                                                               : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.kind == FileDialogRequest::Save ? QFileDialog::AnyFile
                                                             : QFileDialog::ExistingFile);
  // Qt asks nothing when an existing file is picked for saving; a caller that wants that question
  // must put it itself.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = qtFilters(request.filter);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 0 && request.filterIndex < filters.size())
    dialog.selectNameFilter(filters[request.filterIndex]);
  dialog.setDefaultSuffix(request.defaultSuffix);
  // A name with a star is a pattern, not a file to preselect.
  if (!request.fileName.isEmpty() && !request.fileName.contains('*')) dialog.selectFile(request.fileName);
  FileDialogAnswer answer;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
  answer.path = dialog.selectedFiles().first();
  answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (answer.filterIndex < 0) answer.filterIndex = 0;
  return answer;
}

}  // namespace orvane
