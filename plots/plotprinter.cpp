#include "plots/plotprinter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "model/errors.h"

namespace orvane {

namespace {

ImagePrintHandler& handler() {
  static ImagePrintHandler h;
  return h;
}

bool printOnPrinter(QWidget* parent, const QImage& image) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  QPainter p;
  if (!p.begin(&printer)) throw OrvaneError("The printer cannot be used");
  // The painter's origin is the top left of the printable area.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
  p.drawImage(QRect(QPoint(0, 0), fitted), image);
  if (!p.end()) throw OrvaneError("Printing failed");
  return true;
}

}  // namespace

bool printImageFitted(QWidget* parent, const QImage& image) {
  if (handler()) return handler()(parent, image);
  return printOnPrinter(parent, image);
}

void setImagePrintHandler(ImagePrintHandler h) { handler() = std::move(h); }

}  // namespace orvane
