#pragma once
// Small helpers of the configuration sequence tests.
#include <QComboBox>
#include <QStringList>

namespace sequencetest {

// The texts of a choice list, in order.
inline QStringList items(const QComboBox* box) {
  QStringList list;
  for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
  return list;
}

}  // namespace sequencetest
