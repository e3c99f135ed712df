#include "workbench/TApplication.h"

#include "framework/gui/Messageboxes.h"

#include <clocale>
#include <exception>

namespace {

std::function<void(const std::string&)>& ExceptionHandler()
{
    static std::function<void(const std::string&)> handler = Gui::ShowExceptionBox;
    return handler;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // QApplication takes the numeric locale from the environment; every number the program reads
    // or writes uses '.'.
    std::setlocale(LC_NUMERIC, "C");
    setWindowIcon(ProgramIcon());
}

QIcon TApplication::ProgramIcon()
{
    // The icon is compiled into the workbench library, which nothing else would make the linker
    // keep.
    Q_INIT_RESOURCE(trazel);
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addFile(QString(":/icons/trazel-%1.png").arg(size), QSize(size, size));
    return icon;
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}

void TApplication::ShowCurrentException()
{
    std::string message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    ExceptionHandler()(message);
}

void TApplication::SetExceptionHandler(std::function<void(const std::string&)> handler)
{
    ExceptionHandler() = std::move(handler);
}
