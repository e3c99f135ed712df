// The application object: shows any exception that escapes an event handler instead of letting
// it cross the event loop, and gives every window the program's icon.
#pragma once

#include <QApplication>
#include <QIcon>

#include <functional>
#include <string>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The program's own icon, in the sizes drawn for it.
    static QIcon ProgramIcon();

    // Shows the standard exception box for the exception being handled (a std::exception's
    // message, anything else as an empty message).
    static void ShowCurrentException();

    // Replaces the box, for tests.
    static void SetExceptionHandler(std::function<void(const std::string&)> handler);
};
