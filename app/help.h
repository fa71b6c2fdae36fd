#pragma once
// The help: "Orvane.hlp" in the program directory names it, and since no
// Windows help engine exists here, the HTML page beside it ("Orvane.html") is
// what the help window shows.
// HelpFileName is written by the main window (start-up and Help) and read by
// the help window.
#include <QString>
#include <QWidget>

class QTextBrowser;

// The application help file; the Help command points it at the program directory.
inline QString HelpFileName;

// The page shown for a help file name: the same name with ".html".
QString HelpPageFor(const QString& helpFile);

// A plain browser window over the help page.
class THelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit THelpWindow(QWidget* parent = nullptr);
  QTextBrowser* Browser = nullptr;
  void showPage(const QString& path);
};

// Shows the contents of HelpFileName in the help window, or an error box
// naming the file when there is none.
void showHelpContents(QWidget* parent);
// The help window once it was opened (tests), else nullptr.
THelpWindow* helpWindow();
