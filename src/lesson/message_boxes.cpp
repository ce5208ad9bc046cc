// SPDX-License-Identifier: MIT
#include "lesson/message_boxes.h"
#include "lesson/depthgauge.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>

#include "lesson/report_text.h"
#include "look/screen_fit.h"
#include "look/whole_text.h"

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

// The room the report's message may take on the screen the window is on. The
// box is never wider than QMessageBox makes it (the screen less 480 pixels,
// at most 1000, or the whole of a screen 1024 wide or less) nor than the
// screen less its frame; it wraps a message once it is wider than half the
// screen (at most 500). Beside the message stand the margins, the icon and
// the box's 7-pixel indent after it; below it the informative text and the
// buttons.
ReportText::Room reportRoom(const QMessageBox &box, const QWidget *parent,
                            const QString &informative)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int widest = available.width() <= 1024 ? available.width()
                                           : std::min(available.width() - 480, 1000);
    widest = std::min(widest, available.width() - kFrameAllowance.left() - kFrameAllowance.right());
    const int wrapsFrom = std::min(available.width() / 2, 500);

    int beside = 0;
    int below = 0;
    if (const auto *grid = qobject_cast<const QGridLayout *>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        beside = margins.left() + margins.right() + 2 * std::max(0, grid->horizontalSpacing());
        below = margins.top() + margins.bottom() + 3 * std::max(0, grid->verticalSpacing());
    }
    constexpr int kIndentAfterIcon = 7;
    if (const auto *icon = box.findChild<const QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        beside += icon->sizeHint().width() + kIndentAfterIcon;
    if (const auto *buttons = box.findChild<const QDialogButtonBox *>())
        below += buttons->sizeHint().height();
    const QFontMetrics metrics(box.font());
    below += metrics.lineSpacing() * int(informative.count(u'\n') + 1);

    ReportText::Room room;
    room.lineWidth = widest - beside;
    room.wrapsFrom = wrapsFrom - beside;
    room.height = available.height() - kFrameAllowance.top() - kFrameAllowance.bottom() - below;
    return room;
}

} // namespace

void setInterceptor(Interceptor next)
{
    interceptor() = std::move(next);
}

void show(QWidget *parent, const QString &caption, const QString &text, Kind kind)
{
    if (fDepthgauge)
        fDepthgauge->tell({LessonChange::Kind::BoxOpening});
    if (interceptor()) {
        interceptor()(Shown {caption, text, kind, false});
        return;
    }
    QMessageBox box(iconOf(kind), caption, text, QMessageBox::Ok, parent);
    WholeText::keepTitleWhole(box);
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
    const QString goOn = QStringLiteral("OK goes on; Abort ends the program at once.");
    const QString shortenedHere
            = QStringLiteral("The message is shortened here; Show Details holds all of it.\n")
            + goOn;
    const ReportText::Shown shown
            = ReportText::forRoom(text, box.font(), reportRoom(box, parent, shortenedHere));
    box.setText(shown.text);
    if (shown.whole) {
        box.setInformativeText(goOn);
    } else {
        // Too long for the screen: the box quotes both ends, and the whole
        // message, to the last character, is in the details, where it scrolls.
        box.setInformativeText(shortenedHere);
        box.setDetailedText(text);
        // A pasted number is one word of any length; wrapped at word
        // boundaries, its lines take minutes to find. Anywhere is linear.
        if (auto *details = box.findChild<QTextEdit *>())
            details->setWordWrapMode(QTextOption::WrapAnywhere);
    }
    box.setDefaultButton(QMessageBox::Ok);
    WholeText::keepTitleWhole(box);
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
