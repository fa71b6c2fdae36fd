#pragma once
#include <QMainWindow>

// The main window: the flight-event list, the summary and the commands.
class TMainform : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainform(QWidget* parent = nullptr);
};
