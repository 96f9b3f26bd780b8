#include "MainAppWindow.h"

MainAppWindow::MainAppWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Virelta Pro"));
    resize(1200, 800);
    setMinimumSize(900, 600);
}
