// Reads a screenshot of a 1366 x 768 weston output with the program's window
// on it and checks that the whole window stands on the screen, below the
// panel: the window (its own title bar and borders included, both in the
// theme's window colour) ends inside the output, and the drawing area's lower
// outline, the last thing of the client area, is there with the window's
// colour below it. Prints what it found; exits 1 when anything is missing.
#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdio>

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
    if (argc != 2)
        return fail("usage: window_on_screen SHOT.png");
    const QImage shot
            = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (shot.size() != QSize(1366, 768))
        return fail("the shot is not of a 1366 x 768 output");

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
    if (window.width() < 400 || window.height() < 400)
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
    return 0;
}
