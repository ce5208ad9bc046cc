// SPDX-License-Identifier: MIT
// The window's own title bar under Wayland. Qt 6.4 draws a title bar of its
// own there (its "bradient" decoration) that always has a maximise button,
// whatever the window's flags or sizes; the window has none. Under Wayland
// the window therefore asks for no frame and draws this bar instead: the
// icon, the title, minimise and close. Under X the window manager's frame
// stays, with the buttons the window's hints ask for.
#pragma once

#include <QWidget>

class QMainWindow;
class QToolButton;

class TitleBar : public QWidget
{
    Q_OBJECT

public:
    // True where the window draws its own title bar: under Wayland.
    static bool drawnByWindow();

    // Puts the bar across the top of `window`, above its menu bar, and lets
    // the window be moved by the bar and resized by its edges, as a frame
    // does. Call before the window is first shown, where drawnByWindow().
    static TitleBar *install(QMainWindow *window);

    // The bar's height, the same at every factor.
    static int barHeight();

    QToolButton *minimiseButton() const { return m_minimise; }
    QToolButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TitleBar(QMainWindow *window);
    void fitToWindow();

    QMainWindow *m_window;
    QToolButton *m_minimise = nullptr;
    QToolButton *m_close = nullptr;
};
