// Runs GoogleTest inside an offscreen application object.
#pragma once

#include <QApplication>

#include <functional>
#include <memory>

namespace TestSupport {

using ApplicationFactory = std::function<std::unique_ptr<QApplication>(int& argc, char** argv)>;

// Sets the offscreen platform (unless the environment chose one) and a comma-decimal locale,
// builds the application with factory (else a plain QApplication, after which LC_NUMERIC is put
// back to "C" as the program does) and runs every test. Message boxes and dialogs that a test does
// not answer through a DialogScript fail it.
int RunGuiTests(int argc, char** argv, const ApplicationFactory& factory = {});

} // namespace TestSupport
