/*
 * Gives each test a real main window in a temporary working directory and replaces message boxes
 * and file dialogs with handlers that record each request and answer from a queue. setUp puts the
 * directory, the handlers and the cleared globals in place before it creates the windows; tearDown
 * destroys the windows first and then takes the rest down.
 */
#pragma once
// Shared set-up of the main window tests: every window created in a fresh
// program directory, message boxes and file dialogs answered by the test.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <vector>

#include "app/mainwindow.h"
#include "app/windows.h"
#include "model/globals.h"
#include "ui/filedialogs.h"
#include "ui/messages.h"
#include "ui/summaryprint.h"

struct ShownBox {
  orvane::ui::BoxKind kind;
  QString text;
  QMessageBox::StandardButtons buttons;
};

class MainWindowFixture {
 public:
  std::vector<ShownBox> boxes;
  std::deque<QMessageBox::StandardButton> boxAnswers;  // then OK
  std::vector<orvane::FileDialogRequest> fileRequests;
  std::deque<QString> fileAnswers;  // then cancel

  TMainform* main() const { return Forms::Mainform; }
  QString programDir() const { return dir_->path() + "/"; }

  void setUp() {
    dir_ = std::make_unique<QTemporaryDir>();
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(dir_->path());
    boxes.clear();
    boxAnswers.clear();
    fileRequests.clear();
    fileAnswers.clear();
    orvane::ui::setBoxHandler([this](QWidget*, const orvane::ui::BoxRequest& r) {
      boxes.push_back({r.kind, r.text, r.buttons});
      // An empty queue answers Ok whatever buttons the box offers, so a test that expects a
      // question must push its answer before the action that raises it.
      if (boxAnswers.empty()) return QMessageBox::Ok;
      const QMessageBox::StandardButton b = boxAnswers.front();
      boxAnswers.pop_front();
      return b;
    });
    orvane::setFileDialogHandler([this](const orvane::FileDialogRequest& r) {
      fileRequests.push_back(r);
      orvane::FileDialogAnswer a;
      if (!fileAnswers.empty()) {
        a.path = fileAnswers.front();
        fileAnswers.pop_front();
      }
      return a;
    });
    // The globals outlive the windows, so the records of the previous test are cleared before new
    // windows are created.
    Globals::ClearProject();
    Globals::EventCount = 0;
    Globals::FlightEvents = {};
    orvane::createWindows();
  }

  void tearDown() {
    orvane::destroyWindows();
    orvane::ui::resetBoxHandler();
    orvane::setFileDialogHandler(nullptr);
    orvane::setPrintDialogHandler(nullptr);
    Globals::ClearProject();
    // Leave the directory before dir_ deletes it; some platforms cannot remove the current
    // directory.
    QDir::setCurrent(oldCwd_);
    dir_.reset();
  }

  static QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A number of the first summary line that matches row: the part after
  // the match, split at blanks, item `column`; -1 when there is none.
  static double summaryValue(const QStringList& lines, const QString& row, int column) {
    const QRegularExpression re("^" + row);
    for (const QString& l : lines) {
      const QRegularExpressionMatch m = re.match(l);
      if (!m.hasMatch()) continue;
      // With row "Apogee" and the line "Apogee  12.5 300", column 0 gives 12.5, column 1 gives 300
      // and column 2 gives -1. The first matching line decides; later ones are not tried.
      const QStringList parts = l.mid(m.capturedLength()).split(' ', Qt::SkipEmptyParts);
      return column < parts.size() ? parts[column].toDouble() : -1;
    }
    return -1;
  }
  static void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString oldCwd_;
};
