#pragma once
// Printing the flight summary: a fixed-pitch font, a line pitch of 1.2 times
// the font height, and a new page where the last one is full.
#include <QStringList>
#include <functional>

class QPrinter;
class QString;
class QWidget;

namespace orvane {

// Prints lines on printer, which must be set up; returns the number of pages.
int printSummaryLines(QPrinter& printer, const QStringList& lines);

// Asks for the printer (a print dialog) and prints. Nothing happens when the
// user cancels.
void printSummary(QWidget* parent, const QStringList& lines);

// Asks for the printer (a print dialog with this title, or the test handler
// below); false when the user cancelled. The plots print through it too.
bool choosePrinter(QWidget* parent, QPrinter& printer, const QString& title);

// Tests: answer the print dialog. The handler sets the printer up (for
// example to a PDF file) and returns false to cancel; nullptr restores the dialog.
using PrintDialogHandler = std::function<bool(QPrinter&)>;
void setPrintDialogHandler(PrintDialogHandler handler);

}  // namespace orvane
