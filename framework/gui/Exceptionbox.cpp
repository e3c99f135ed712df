/*
 * Shows an exception's message as plain text in a modal critical box with one OK button, titled
 * with the application's display name.
 */
#include "framework/gui/Exceptionbox.h"

#include <QApplication>
#include <QMessageBox>

namespace Gui {

void ShowExceptionBox(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                    QString::fromStdString(message), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace Gui
