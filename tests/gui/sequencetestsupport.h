#pragma once
// Small helpers of the configuration sequence tests.
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include "app/windows.h"
#include "dialogs/flighteventchooser.h"

namespace sequencetest {

// The texts of a choice list, in order.
inline QStringList items(const QComboBox* box) {
  QStringList list;
  for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
  return list;
}

// Picks `name` in the open chooser and presses its OK.
inline void choose(const QString& name) {
  TFlightEventDlg* c = Forms::FlightEventDlg;
  QVERIFY(c->isVisible());
  const int i = c->ComboBox1->findText(name);
  QVERIFY2(i >= 0, qPrintable(name));
  c->ComboBox1->setCurrentIndex(i);
  c->OKBtn->click();
}

}  // namespace sequencetest
