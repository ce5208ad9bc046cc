// SPDX-License-Identifier: MIT
// A reference for start-up and memory, not a goal's baseline: the bare
// QMainWindow of probe_bare with one line of text, so the font system (the
// fontconfig set-up, a font loaded and shaped) is paid as by any window that
// shows text. The gap between it and probe_bare is what text costs alone.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(
            new QLabel(QStringLiteral("Hydrostatic Pressure in Liquids."), &window));
    window.resize(899, 848 + 30);
    window.show();
    return QApplication::exec();
}
