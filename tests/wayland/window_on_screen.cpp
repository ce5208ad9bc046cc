// SPDX-License-Identifier: MIT
// Reads a screenshot of a weston output (1366 x 768 unless its size is given)
// with the program's window on it and checks that the whole window stands on
// the screen, below the panel: the window (its title bar included, in the
// theme's window colour) ends inside the output, and the drawing area's lower
// outline, the last thing of the client area, is there with the window's
// colour below it. It reads the title bar's buttons: two, minimise and close,
// and no maximise; and the depth scale's bar beside the container, drawn at
// whatever scale. Prints what it found; exits 1 when anything is missing.
#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdio>
#include <cstdlib>

namespace {

// The window colour of the style the program runs under here (Fusion's).
const QColor kWindow(0xEF, 0xEF, 0xEF);
constexpr int kPanel = 32; // weston's panel at the top of the output

bool isBlack(QColor c)
{
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}
bool isWhite(QColor c)
{
    return c.red() > 250 && c.green() > 250 && c.blue() > 250;
}

int fail(const char *what)
{
    std::printf("FAIL: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2 && argc != 5)
        return fail("usage: window_on_screen SHOT.png [WIDTH HEIGHT SCALE]");
    const QImage shot
            = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QSize output
            = argc == 5 ? QSize(std::atoi(argv[2]), std::atoi(argv[3])) : QSize(1366, 768);
    // The desktop's scale: device pixels a window pixel.
    const double desktop = argc == 5 ? std::atof(argv[4]) : 1.0;
    if (shot.size() != output)
        return fail("the shot is not of the output's size");

    // The panel: dark across the top rows.
    int dark = 0;
    for (int x = 0; x < shot.width(); x += 7)
        dark += QColor(shot.pixel(x, kPanel / 2)).lightness() < 90;
    std::printf("panel: %d of %d samples dark at y %d\n", dark, (shot.width() + 6) / 7, kPanel / 2);
    if (dark < shot.width() / 7 / 2)
        return fail("no panel at the top of the output");

    // The window: every pixel of its colour.
    QRect window;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (QColor(shot.pixel(x, y)) == kWindow)
                window |= QRect(x, y, 1, 1);
        }
    }
    std::printf("window: %d,%d to %d,%d\n", window.left(), window.top(), window.right(),
                window.bottom());
    if (window.width() < 300 || window.height() < 300)
        return fail("no window on the output");
    if (window.top() < kPanel)
        return fail("the window runs under the panel");
    if (window.bottom() >= shot.height() - 1 || window.right() >= shot.width() - 1
        || window.left() <= 0)
        return fail("the window runs off the output");

    // Up from the window's lower edge, a third of the way across (inside the
    // drawing area, below the container): the window's colour, then the
    // drawing area's black outline, then its white.
    const int x = window.left() + window.width() / 3;
    int y = window.bottom();
    int ground = 0;
    while (y > window.top() && QColor(shot.pixel(x, y)) == kWindow) {
        --y;
        ++ground;
    }
    const int outline = y;
    while (y > window.top() && isBlack(QColor(shot.pixel(x, y))))
        --y;
    std::printf("drawing area's lower outline at y %d, %d rows of the window below it\n", outline,
                ground);
    if (ground < 2 || !isBlack(QColor(shot.pixel(x, outline)))
        || !isWhite(QColor(shot.pixel(x, y))))
        return fail("the drawing area's lower outline is not on the screen");
    std::printf("the whole window is on the screen\n");

    // The drawing area's outline along a row just above its lower edge: the
    // first black from either side of the window. Its width, 660 layout
    // pixels, gives the window's scale in device pixels.
    const int row = outline - 2;
    int left = window.left();
    while (left < window.right() && !isBlack(QColor(shot.pixel(left, row))))
        ++left;
    int right = window.right();
    while (right > left && !isBlack(QColor(shot.pixel(right, row))))
        --right;
    const double scale = (right - left + 1) / 660.0;
    std::printf("drawing area from x %d to %d: %.3f device pixels a layout pixel\n", left, right,
                scale);
    if (scale <= 0.1)
        return fail("no drawing area");

    // The title bar: its 30 window pixels from the window's top, less its
    // lower edge; its buttons are the clusters of columns in its right
    // quarter that hold a glyph's grey or darker.
    const int barTop = window.top() + 2;
    const int barBottom = window.top() + static_cast<int>(30 * desktop) - 3;
    int buttons = 0;
    bool inButton = false;
    int gap = 0;
    for (int bx = window.left() + window.width() * 3 / 4; bx <= window.right(); ++bx) {
        bool dark = false;
        for (int by = barTop; by < barBottom && !dark; ++by)
            dark = QColor(shot.pixel(bx, by)).lightness() < 170;
        if (dark) {
            if (!inButton)
                ++buttons;
            inButton = true;
            gap = 0;
        } else if (++gap > 2) {
            inButton = false;
        }
    }
    std::printf("title bar: %d buttons at its right end\n", buttons);
    if (buttons != 2)
        return fail("the title bar does not have exactly its two buttons, minimise and close");

    // The depth scale's bar: black at its place, 610 layout pixels from the
    // window's left (594 from the drawing area's), over the rows between the
    // container's rim and the caption "5 cm" (layout y 630 to 670, that is 210
    // to 170 above the drawing area's lower edge at 840).
    const int barX = left + static_cast<int>(594 * scale);
    int blackRows = 0;
    int rows = 0;
    for (int layoutY = 630; layoutY <= 670; layoutY += 2) {
        const int by = outline - static_cast<int>((839 - layoutY) * scale);
        bool black = false;
        for (int bx = barX - 2; bx <= barX + static_cast<int>(2 * scale) + 2 && !black; ++bx)
            black = isBlack(QColor(shot.pixel(bx, by)));
        blackRows += black;
        ++rows;
    }
    std::printf("depth scale's bar near x %d: black in %d of %d rows\n", barX, blackRows, rows);
    if (blackRows != rows)
        return fail("the depth scale's bar is not drawn");
    return 0;
}
