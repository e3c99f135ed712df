// The program's one printer: what a printer set-up dialog chooses on it applies to every later
// print. Where no printer is installed, printing goes to a PDF file that the user names.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace Gui {

// The application-wide printer, made on first use and freed with the application object.
QPrinter& ApplicationPrinter();

// Readies the application printer for a job named docName. Without an installed printer a save
// dialog ("Print to PDF") asks for the PDF file to print into; false when the user cancels it or
// names something other than a regular file (which the file-error box says).
bool ReadyPrinter(QWidget* owner, const QString& docName);

} // namespace Gui
