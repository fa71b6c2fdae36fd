#pragma once
// Printing a plot picture fitted to the page.
#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>

class QPainter;

class QPrinter;
class QWidget;

namespace orvane {

// Draws image on printer, which must be set up, scaled into the page and
// keeping its aspect ratio; returns where it went, in printer pixels from the
// top left of the printable area. A printer that cannot be used raises an error.
QRect printImageFitted(QPrinter& printer, const QImage& image);

// Asks for the printer (the print dialog, or the tests' handler of
// ui/summaryprint.h) and prints. False when the user cancelled.
bool printImage(QWidget* parent, const QImage& image, const QString& title);

// Draws a picture of the given size (in its own pixels) on printer, scaled
// into the page with its aspect kept: draw paints it through the painter at
// the printer's resolution. Returns where it went, as printImageFitted.
QRect printDrawingFitted(QPrinter& printer, QSize size, const std::function<void(QPainter&)>& draw);

// Asks for the printer as printImage does and prints the drawing.
bool printDrawing(QWidget* parent, QSize size, const std::function<void(QPainter&)>& draw,
                  const QString& title);

}  // namespace orvane
