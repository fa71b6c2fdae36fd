#pragma once
// Printing a plot picture fitted to the page, through one function that
// tests can answer without a print dialog.
#include <QImage>
#include <functional>

class QWidget;

namespace orvane {

// Asks for a printer and prints image scaled into the page, keeping its
// aspect ratio. False when the user cancelled; a printer that cannot be used
// raises an OrvaneError.
bool printImageFitted(QWidget* parent, const QImage& image);

// Tests: every print goes to handler instead of a print dialog; nullptr
// restores the real printing.
using ImagePrintHandler = std::function<bool(QWidget* parent, const QImage& image)>;
void setImagePrintHandler(ImagePrintHandler handler);

}  // namespace orvane
