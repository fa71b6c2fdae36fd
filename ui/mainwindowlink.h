#pragma once
// What the other windows ask of the main window: its status line, and holding
// and giving back its commands while they work. The main window implements it;
// the other windows see the main window only through it (Forms::MainLink).
class QString;
class QWidget;

namespace orvane {

class MainWindowLink {
 public:
  // The status line's text.
  virtual void setStatusText(const QString& text) = 0;
  // The status line asks for what dialog is for, and keeps saying so while
  // the dialog is open.
  virtual void promptFor(QWidget* dialog, const QString& text) = 0;
  // Lock and unlock the commands; locks nest.
  virtual void inhibitstates() = 0;
  virtual void restorestates() = 0;

 protected:
  ~MainWindowLink() = default;
};

}  // namespace orvane
