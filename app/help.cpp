/*
 * Finds the HTML page that belongs to the help file name and shows it in a single browser window,
 * which is created at the first request and reused afterwards.
 */
#include "app/help.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/messages.h"

namespace {
// The parent window owns the help window and deletes it; the QPointer then turns null, so the next
// request makes a new one instead of using a dead pointer.
QPointer<THelpWindow>& window() {
  static QPointer<THelpWindow> w;
  return w;
}
}  // namespace

QString HelpPageFor(const QString& helpFile) {
  // Just the last suffix is replaced: "a.b.hlp" gives "a.b.html" in the same directory.
  const QFileInfo info(helpFile);
  return info.dir().filePath(info.completeBaseName() + ".html");
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle("Orvane Help");
  resize(720, 600);
  Browser = new QTextBrowser(this);
  Browser->setObjectName("Browser");
  Browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Browser);
}

void THelpWindow::showPage(const QString& path) {
  Browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  Browser->home();
}

void showHelpContents(QWidget* parent) {
  const QString page = HelpPageFor(HelpFileName);
  if (!QFileInfo(page).isFile()) {
    orvane::ui::showError(parent, "The help file " + page + " was not found.");
    return;
  }
  if (!window()) window() = new THelpWindow(parent);
  window()->showPage(page);
  window()->show();
  window()->raise();
}

THelpWindow* helpWindow() { return window().data(); }
