/*
 * Checks the message helpers without a real box on the screen: a handler installed before each
 * test records the request and returns the button held in answer, so the calls come back at once.
 * The tests then compare the recorded boxes and the helpers' results for a command that throws, a
 * file about to be overwritten and a number field.
 */
#include "ui/messages.h"

#include <QLineEdit>
#include <QtTest>
#include <stdexcept>

#include "model/errors.h"

using namespace orvane::ui;

class MessagesTest : public QObject {
  Q_OBJECT
  QList<BoxRequest> shown;
  // init does not reset this, so a test that sets Cancel sets Ok again.
  QMessageBox::StandardButton answer = QMessageBox::Ok;

 private slots:
  void init() {
    shown.clear();
    setBoxHandler([this](QWidget*, const BoxRequest& r) {
      shown.append(r);
      return answer;
    });
  }
  void cleanup() { resetBoxHandler(); }

  void commandErrorShowsOneBoxAndGoesOn() {
    const bool ok = runCommand(nullptr, [] { throw orvane::FormatError("a.thr", 7, "'x' is not a number"); });
    QVERIFY(!ok);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, BoxKind::Error);
    QCOMPARE(shown[0].text, QString("a.thr, line 7: 'x' is not a number"));
    QVERIFY(runCommand(nullptr, [] {}));
    QCOMPARE(shown.size(), 1);
  }

  void overwriteQuestionNamesTheFileOnly() {
    answer = QMessageBox::Cancel;
    QVERIFY(!confirmOverwrite(nullptr, "/tmp/some/dir/Project.EXP"));
    QCOMPARE(shown[0].text, QString("Filename already in use\nProject.EXP\nconfirm overwrite"));
    QCOMPARE(shown[0].kind, BoxKind::Warning);
    answer = QMessageBox::Ok;
    QVERIFY(confirmOverwrite(nullptr, "/tmp/x.EXP"));
  }

  void failedFieldGetsTheFocus() {
    QWidget w;
    auto* a = new QLineEdit("5", &w);
    auto* b = new QLineEdit("1,5", &w);
    w.show();
    a->setFocus();
    QVERIFY(ValidateField(a, "Real", 10, 0));
    QVERIFY(!ValidateField(b, "Real", 10, 0));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Invalid Floating Point Format "));
    // Lets a pending focus change take place. w.focusWidget() also holds where the platform never
    // activates the window.
    QApplication::processEvents();
    QVERIFY(b->hasFocus() || QApplication::focusWidget() == b || w.focusWidget() == b);
  }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
