#include "ui/summaryprint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "model/errors.h"

namespace orvane {

namespace {
PrintDialogHandler& handler() {
  static PrintDialogHandler h;
  return h;
}
}  // namespace

void setPrintDialogHandler(PrintDialogHandler h) { handler() = std::move(h); }

int printSummaryLines(QPrinter& printer, const QStringList& lines) {
  QPainter painter;
  if (!painter.begin(&printer)) throw FileError(printer.outputFileName().toStdString(), "cannot print here");

  // Fixedsys is a Windows font: ask for it by name and take any fixed-pitch one.
  // Size 36 as long as the longest line fits across the page, smaller where
  // it would run off the paper.
  QFont font("Fixedsys");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(36);
  painter.setFont(font);
  const QRect page = painter.viewport();
  const int left = 20;
  qsizetype longest = 1;
  for (const QString& l : lines) longest = std::max(longest, l.size());
  {
    const QFontMetricsF fm(font, &printer);
    const double width = fm.horizontalAdvance(QString(longest, 'M'));
    if (width > page.width() - 2 * left && width > 0) {
      font.setPointSizeF(std::max(4.0, 36.0 * (page.width() - 2 * left) / width));
      painter.setFont(font);
    }
  }
  const QFontMetrics fm(painter.font(), &printer);
  const int pitch = std::max(1, static_cast<int>(std::nearbyint(fm.height() * 1.2)));

  int pages = 1;
  int row = 0;  // row on the current page
  for (const QString& line : lines) {
    if ((row + 1) * pitch + fm.descent() > page.height() && row > 0) {
      printer.newPage();
      ++pages;
      row = 0;
    }
    // Placed by the top of the line: the baseline is one ascent lower.
    painter.drawText(left, (row + 1) * pitch + fm.ascent(), line);
    ++row;
  }
  painter.end();
  return pages;
}

bool choosePrinter(QWidget* parent, QPrinter& printer, const QString& title) {
  if (handler()) return handler()(printer);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(title);
  return dialog.exec() == QDialog::Accepted;
}

void printSummary(QWidget* parent, const QStringList& lines) {
  QPrinter printer(QPrinter::HighResolution);
  if (!choosePrinter(parent, printer, "Print Flight Summary")) return;
  printSummaryLines(printer, lines);
}

}  // namespace orvane
