// SPDX-License-Identifier: MIT
// The baseline for start-up and memory: a bare QMainWindow of the real
// window's size, and nothing else, painted once.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(899, 848 + 30); // the real window's client area and a menu bar's height
    window.show();
    return QApplication::exec();
}
