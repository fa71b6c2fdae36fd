#include "app/mainwindow.h"

TMainform::TMainform(QWidget* parent) : QMainWindow(parent) { setWindowTitle("ORVANE"); }
