#pragma once
// A one-line label that ends a text too long for it with "…" and shows the
// whole text as its tooltip, so a long project name is never cut off mid-word
// without a trace.
#include <QLabel>

class QEvent;
class QPaintEvent;

class TElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // The text as painted in the label's present width.
  QString shownText() const;
  bool elided() const { return shownText() != text(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
};
