#include "mapeditor/mapgridview.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "mapeditor/core/mapcursor.h"
#include "mapeditor/core/typingcheck.h"
#include "mapeditor/mapgridmodel.h"

TMapGridDelegate::TMapGridDelegate(orvane::MapEdit& edit, QObject* parent)
    : QStyledItemDelegate(parent), edit_(edit) {}

QWidget* TMapGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
  auto* line = new QLineEdit(parent);
  line->setFrame(false);
  line->setProperty("gridRow", index.row());
  line->setProperty("gridCol", index.column());
  auto* self = const_cast<TMapGridDelegate*>(this);
  connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
  return line;
}

void TMapGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // The cell changes with every keystroke; setting the same text again would
  // move the text cursor to the end.
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line && line->text() == index.data(Qt::EditRole).toString()) return;
  QStyledItemDelegate::setEditorData(editor, index);
}

bool TMapGridDelegate::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    if (auto* line = qobject_cast<QLineEdit*>(object)) {
      std::string text = line->text().toStdString();
      if (orvane::typingCheck(edit_.grid, line->property("gridRow").toInt(),
                              line->property("gridCol").toInt(), text)) {
        line->setText(QString::fromStdString(text));
        emit commitData(line);
      }
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

TMapGridView::TMapGridView(orvane::MapEdit& edit, TMapGridModel* model, QWidget* parent)
    : QTableView(parent), edit_(edit) {
  setModel(model);
  setItemDelegate(new TMapGridDelegate(edit, this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setDefaultSectionSize(100);
  horizontalHeader()->setMinimumSectionSize(10);
  verticalHeader()->setDefaultSectionSize(24);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setShowGrid(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  setTabKeyNavigation(true);
}

void TMapGridView::showNotedCell() {
  const QModelIndex index = model()->index(edit_.CurRow, edit_.CurCol);
  if (index.isValid())
    setCurrentIndex(index);
  else
    selectionModel()->clearCurrentIndex();
}

QModelIndex TMapGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (focusing_) return {};
  orvane::GridKey key;
  switch (action) {
    case MoveNext:
      key = orvane::GridKey::Tab;
      break;
    case MovePrevious:
      key = orvane::GridKey::ShiftTab;
      break;
    case MoveLeft:
      key = orvane::GridKey::Left;
      break;
    case MoveRight:
      key = orvane::GridKey::Right;
      break;
    case MoveUp:
      key = orvane::GridKey::Up;
      break;
    case MoveDown:
      key = orvane::GridKey::Down;
      break;
    default: {
      const QModelIndex to = QTableView::moveCursor(action, modifiers);
      if (to.isValid()) {
        edit_.CurRow = to.row();
        edit_.CurCol = to.column();
      }
      return to;
    }
  }
  orvane::moveNotedCell(key, edit_.CurRow, edit_.CurCol, model()->columnCount(), model()->rowCount());
  const QModelIndex to = model()->index(edit_.CurRow, edit_.CurCol);
  return to.isValid() ? to : currentIndex();
}

// Getting the focus without a current cell (after a new map, an Append New,
// a release outside the cells, or when the window comes back) the view would
// take a step as if Tab had been pressed: the noted cell stays where it is.
void TMapGridView::focusInEvent(QFocusEvent* event) {
  focusing_ = true;
  QTableView::focusInEvent(event);
  focusing_ = false;
}

// A cell editor that goes with the focus (the grid was rebuilt) hands it on
// as a Tab would: the view takes it back without a step.
bool TMapGridView::focusNextPrevChild(bool next) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != this && isAncestorOf(focus)) {
    setFocus();
    return true;
  }
  return QTableView::focusNextPrevChild(next);
}

// Typing on a cell that takes no text (column 0, the fixed rows) moves
// nothing: the cursor shown stays on the noted cell.
void TMapGridView::keyboardSearch(const QString&) {}

void TMapGridView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  const QModelIndex at = indexAt(event->position().toPoint());
  edit_.CurRow = at.isValid() ? at.row() : -1;
  edit_.CurCol = at.isValid() ? at.column() : -1;
}
