/*
 * Prints a picture as large as one page allows, either from a finished image or by running a
 * drawing callback at the printer's resolution. The functions that ask the user create the printer
 * and hand it to choosePrinter; only a printer accepted there reaches the fitting functions. Those
 * throw FileError when painting cannot start or finish, so a false result means no more than a
 * declined choice.
 */
#include "plots/plotprinter.h"

#include <QPainter>
#include <QPrinter>

#include "model/errors.h"
#include "ui/summaryprint.h"

namespace orvane {

QRect printImageFitted(QPrinter& printer, const QImage& image) {
  QPainter p;
  if (!p.begin(&printer)) throw FileError(printer.outputFileName().toStdString(), "cannot print here");
  // The painter's origin is the top left of the printable area.
  const QSize fitted = image.size().scaled(p.viewport().size(), Qt::KeepAspectRatio);
  // A 600 x 400 image on a 3000 x 3000 viewport becomes 3000 x 2000, leaving the bottom third
  // blank.
  const QRect target(QPoint(0, 0), fitted);
  p.drawImage(target, image);
  // Ended by hand, since the painter's destructor could not report a failure.
  if (!p.end()) throw FileError(printer.outputFileName().toStdString(), "printing failed");
  return target;
}

QRect printDrawingFitted(QPrinter& printer, QSize size, const std::function<void(QPainter&)>& draw) {
  QPainter p;
  if (!p.begin(&printer)) throw FileError(printer.outputFileName().toStdString(), "cannot print here");
  const QSize fitted = size.scaled(p.viewport().size(), Qt::KeepAspectRatio);
  const QRect target(QPoint(0, 0), fitted);
  // An empty size would divide by zero below; its page stays blank.
  if (size.width() > 0 && size.height() > 0) {
    // Clipped before scaling, while target still counts printer pixels.
    p.setClipRect(target);
    p.scale(double(fitted.width()) / size.width(), double(fitted.height()) / size.height());
    draw(p);
  }
  if (!p.end()) throw FileError(printer.outputFileName().toStdString(), "printing failed");
  return target;
}

bool printDrawing(QWidget* parent, QSize size, const std::function<void(QPainter&)>& draw,
                  const QString& title) {
  QPrinter printer(QPrinter::HighResolution);
  if (!choosePrinter(parent, printer, title)) return false;
  printDrawingFitted(printer, size, draw);
  return true;
}

bool printImage(QWidget* parent, const QImage& image, const QString& title) {
  QPrinter printer(QPrinter::HighResolution);
  if (!choosePrinter(parent, printer, title)) return false;
  printImageFitted(printer, image);
  return true;
}

}  // namespace orvane
