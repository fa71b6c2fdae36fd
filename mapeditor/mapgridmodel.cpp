/*
 * Serves the core's grid to Qt views without keeping a copy: each call reads edit_.grid through a
 * reference, so the MapEdit must outlive the model. Edits made in a view come in through setData
 * and are written straight to the core's rows. Rows changed elsewhere stay unnoticed by the views
 * until reload is called.
 */
#include "mapeditor/mapgridmodel.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <QStringDecoder>

TMapGridModel::TMapGridModel(orvane::MapEdit& edit, QObject* parent)
    : QAbstractTableModel(parent), edit_(edit) {}

int TMapGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : edit_.grid.rowCount();
}

int TMapGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QString TMapGridModel::cellText(const std::string& bytes) {
  // Stateless makes a sequence cut off at the end count as an error instead of being held for a
  // next call. A lone byte E9 thus fails here and is shown as é by the Latin-1 fallback.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool TMapGridModel::isHeaderCell(int row, int col) const { return col == 0 || row < edit_.grid.fixedRows; }

QVariant TMapGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= edit_.grid.rowCount()) return {};
  const std::string& cell =
      edit_.grid.rows[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return cellText(cell);
    case Qt::BackgroundRole:
      if (isHeaderCell(index.row(), index.column())) return QApplication::palette().brush(QPalette::Button);
      return {};
    default:
      return {};
  }
}

bool TMapGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= edit_.grid.rowCount()) return false;
  if (isHeaderCell(index.row(), index.column())) return false;
  std::string& cell = edit_.grid.rows[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
  const QString text = value.toString();
  // Without this, merely committing a Latin-1 é would turn its one byte E9 into the UTF-8 pair C3
  // A9.
  if (text == cellText(cell)) return true;  // unchanged: the bytes stay
  cell = text.toStdString();
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

Qt::ItemFlags TMapGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (!isHeaderCell(index.row(), index.column())) f |= Qt::ItemIsEditable;
  return f;
}

void TMapGridModel::reload() {
  // The rows have already changed, so nothing stands between the two calls. The reset makes
  // attached views drop their current cell and selection, which must be set again afterwards.
  beginResetModel();
  endResetModel();
}
