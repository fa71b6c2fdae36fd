#pragma once
// The editor's string grid: a table view whose current cell is the editor's
// noted cell. Mouse releases and Tab, Shift+Tab and the arrows move it by the
// editor's rule; the cell being edited writes through at every keystroke, as
// an always-open in-place editor does, and keeps its number by the typing
// check at every key release.
#include <QStyledItemDelegate>
#include <QTableView>

#include "mapeditor/core/mapedit.h"

class TMapGridModel;

class TMapGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TMapGridDelegate(orvane::MapEdit& edit, QObject* parent = nullptr);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  orvane::MapEdit& edit_;
};

class TMapGridView : public QTableView {
  Q_OBJECT
 public:
  TMapGridView(orvane::MapEdit& edit, TMapGridModel* model, QWidget* parent = nullptr);

  // The view's current cell put on the noted cell (none when it is no cell).
  void showNotedCell();
  void keyboardSearch(const QString& search) override;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  orvane::MapEdit& edit_;
  bool focusing_ = false;
};
