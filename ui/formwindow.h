#pragma once
// The windows run by their form's handlers (the plots, the map editor, the
// tracker): Qt's show, activation, resize and close events go to FormShow,
// FormActivate, FormResize and FormClose as each window asks, and the blocks
// their menus and tool bars are built from.
#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QtGlobal>

class QMenu;
class QVBoxLayout;

class TFormWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Which of Qt's events reach the handlers.
  enum Forward : unsigned {
    kShowRunsFormShow = 1,            // a show that is not a restore from the task bar
    kShowRunsFormActivate = 2,        // every show
    kActivationRunsFormActivate = 4,  // the window becomes the active one
    kActivationOnlyWhenVisible = 8,   // ... and only while it is on the screen
    kResizeRunsFormResize = 16,       // any change of size
    kCloseRunsFormClose = 32,         // a close that went through
    kPlotForwarding = kShowRunsFormShow | kShowRunsFormActivate | kActivationRunsFormActivate |
                      kResizeRunsFormResize | kCloseRunsFormClose,
  };

  TFormWindow(QWidget* parent, unsigned forward, Qt::WindowFlags flags = {})
      : QMainWindow(parent, flags), forward_(forward) {}

 protected:
  virtual void FormShow() {}
  virtual void FormActivate() {}
  virtual void FormResize() {}
  virtual void FormClose() {}
  // Asked before the window closes; false keeps it open.
  virtual bool FormCloseQuery() { return true; }

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // A menu on the menu bar; named when a name is given.
  QMenu* addFormMenu(const QString& caption, const char* name = nullptr);

  // A tool button and a menu item (either may be null) that run one command,
  // a member of the window or of QWidget.
  template <class Handler>
  void onCommand(QAbstractButton* button, QAction* item, Handler handler) {
    auto* self = static_cast<typename QtPrivate::FunctionPointer<Handler>::Object*>(this);
    if (button) connect(button, &QAbstractButton::clicked, self, handler);
    if (item) connect(item, &QAction::triggered, self, handler);
  }

  // The window's font: family at a pixel size.
  void setPixelFont(const QString& family, int pixelSize);
  // A central widget holding a column without margins or spacing.
  QVBoxLayout* makeColumnCentral();
  // The window in the middle of the primary screen's free area.
  void centerOnScreen();

 private:
  unsigned forward_;
};
