#pragma once
// Open and save dialogs, reached through one function so that tests can
// answer them without a dialog on the screen.
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace orvane {

struct FileDialogRequest {
  enum Kind { Open, Save };
  Kind kind = Open;
  QString title;
  QString directory;      // start folder
  QString fileName;       // proposed file name ("Project.OVD", "*.OVD")
  QString filter;         // "Orvane Data Files (*.OVD)|*.OVD|All files (*.*)|*.*"
  QString defaultSuffix;  // "OVD": added when the user types a name without one
  int filterIndex = 0;    // entry of the filter selected at the start
};

struct FileDialogAnswer {
  QString path;         // empty when the user cancelled
  int filterIndex = 0;  // the filter entry chosen (0 based)
  bool accepted() const { return !path.isEmpty(); }
};

// Shows the dialog (or asks the test handler). Save dialogs never ask about
// overwriting: the program asks its own question.
FileDialogAnswer askFileName(QWidget* parent, const FileDialogRequest& request);

// Tests: every dialog goes to handler instead of the screen; nullptr restores
// the real dialogs.
using FileDialogHandler = std::function<FileDialogAnswer(const FileDialogRequest&)>;
void setFileDialogHandler(FileDialogHandler handler);

// The size a file dialog opens with: wide enough for its columns, within
// the screen of parent.
QSize StartSize(const QWidget& dialog, const QWidget* parent);

// "Text files (*.TXT)|*.TXT|All files (*.*)|*.*" -> Qt filter entries, with
// upper- and lower-case patterns, since Linux file names are case-sensitive.
QStringList qtFilters(const QString& pipeFilter);

// The suffix a save dialog adds to a name typed without one while filter
// entry `index` is chosen: the entry's own ("WPT" for "...|*.WPT"), or
// fallback for an entry of several patterns or of all files.
QString filterSuffix(const QString& pipeFilter, int index, const QString& fallback);

}  // namespace orvane
