#include "window/message_boxes.h"
#include "window/spoken_results.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>

namespace MessageBoxes {

namespace {

Interceptor &interceptor()
{
    static Interceptor instance;
    return instance;
}

QMessageBox::Icon iconOf(Kind kind)
{
    switch (kind) {
    case Kind::Error:
        return QMessageBox::Critical;
    case Kind::Warning:
        return QMessageBox::Warning;
    case Kind::Information:
        break;
    }
    return QMessageBox::Information;
}

// A report text longer than this is never shown whole in the box: laying out
// a line of hundreds of thousands of characters takes seconds, and it would
// not fit any screen anyway.
constexpr qsizetype kWholeTextLimit = 2000;
// What a shortened text keeps of each end before it is fitted to the width.
constexpr qsizetype kKeptEnd = 400;

// The widest a report's message line gets, whatever the screen: a line of
// about seventy characters still reads at a glance.
constexpr int kWidestLine = 640;

// The room the report's message may take: half the width (at most the widest
// line) and a fifth of the height of the screen the window is on.
QSize messageRoom(const QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    return {std::min(available.width() / 2, kWidestLine), available.height() / 5};
}

// The text on one line, each control character as its visible symbol
// (U+2400 and on), so a shortened quote shows where they stood.
QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return text;
}

// True when the box can show the text as it stands, wrapped at its blanks,
// within the room.
bool fitsWhole(const QString &text, const QFontMetrics &metrics, QSize room)
{
    if (text.size() > kWholeTextLimit)
        return false;
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), room.height() * 100),
                                              Qt::TextWordWrap | Qt::TextExpandTabs, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The text with its middle left out, both ends kept as far as the widest line
// allows: the start of a quote and the message's end stay readable.
QString shortened(const QString &text, const QFontMetrics &metrics, int widest)
{
    QString head = text.left(kKeptEnd);
    QString tail = text.right(kKeptEnd);
    // Never cut between the two halves of a character outside the BMP.
    if (!head.isEmpty() && head.back().isHighSurrogate())
        head.chop(1);
    if (!tail.isEmpty() && tail.front().isLowSurrogate())
        tail.remove(0, 1);
    const QString kept = oneLine(head + QChar(0x2026) + tail);
    return metrics.elidedText(kept, Qt::ElideMiddle, widest);
}

} // namespace

void setInterceptor(Interceptor next)
{
    interceptor() = std::move(next);
}

void show(QWidget *parent, const QString &caption, const QString &text, Kind kind)
{
    // A result the handler has just shown is said before the box is.
    SpokenResults::sayNow();
    if (interceptor()) {
        interceptor()(Shown {caption, text, kind, false});
        return;
    }
    QMessageBox box(iconOf(kind), caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void reportError(QWidget *parent, const QString &message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    // The program sets no title of its own: Qt's display name, which it takes
    // from the executable's name, heads the report.
    const QString caption = QGuiApplication::applicationDisplayName();
    if (interceptor()) {
        interceptor()(Shown {caption, text, Kind::Error, true});
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, QString(), QMessageBox::Ok | QMessageBox::Abort,
                    parent);
    // The message as it stands: a quoted "<b>" is text, not a format.
    box.setTextFormat(Qt::PlainText);
    const QFontMetrics metrics(box.font());
    const QSize room = messageRoom(parent);
    if (fitsWhole(text, metrics, room)) {
        box.setText(text);
        box.setInformativeText(QStringLiteral("OK goes on; Abort ends the program at once."));
    } else {
        // Too long to show: the box quotes both ends, and the whole message,
        // to the last character, is in the details, where it scrolls.
        box.setText(shortened(text, metrics, room.width()));
        box.setInformativeText(
                QStringLiteral("The message is shortened here; Show Details holds all of it.\n"
                               "OK goes on; Abort ends the program at once."));
        box.setDetailedText(text);
        // A pasted number is one word of any length; wrapped at word
        // boundaries, its lines take minutes to find. Anywhere is linear.
        if (auto *details = box.findChild<QTextEdit *>())
            details->setWordWrapMode(QTextOption::WrapAnywhere);
    }
    box.setDefaultButton(QMessageBox::Ok);
    // Escape and the frame's close button must never end the program.
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Abort)) {
        // At once: no handler finishes, nothing is cleaned up or saved.
        std::_Exit(EXIT_FAILURE);
    }
}

void reportUncaughtError(QWidget *parent, const std::exception &e)
{
    reportError(parent, QString::fromUtf8(e.what()));
}

} // namespace MessageBoxes
