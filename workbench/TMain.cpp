/*
 * Main window with a fixed title and a 1024 x 768 starting size.
 */
#include "workbench/TMain.h"

TMain::TMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("Drovane - Trazel - 2.04");
    resize(1024, 768);
}
