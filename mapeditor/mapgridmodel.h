#pragma once
// The editor's grid as a Qt table model over the core's rows, so a map of
// 11001 points shows at once. Column 0 and the fixed rows are read-only and
// drawn as headers. Cells keep their bytes: shown as UTF-8 when they are
// valid UTF-8, else as Latin-1, and written back only when edited.
#include <QAbstractTableModel>

#include "mapeditor/core/mapedit.h"

class TMapGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TMapGridModel(orvane::MapEdit& edit, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  bool isHeaderCell(int row, int col) const;
  // After the core changed the grid.
  void reload();

  static QString cellText(const std::string& bytes);

 private:
  orvane::MapEdit& edit_;
};
