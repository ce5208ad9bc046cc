// SPDX-License-Identifier: MIT
#include "look/title_bar.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace {

// The height of Qt's own title bar under Wayland, whose place this takes,
// and the margins it keeps around its icon and buttons.
constexpr int kHeight = 30;
constexpr int kMargin = 5;
constexpr int kButton = 22;
constexpr int kIcon = 22;
// How far in from the window's edge a press resizes it.
constexpr int kEdge = 4;

QToolButton *frameButton(TitleBar *bar, QStyle::StandardPixmap pixmap, const char *name,
                         const QString &spoken)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(bar->style()->standardIcon(pixmap, nullptr, bar));
    button->setAccessibleName(spoken);
    button->setToolTip(spoken);
    button->resize(kButton, kButton);
    return button;
}

} // namespace

bool TitleBar::drawnByWindow()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int TitleBar::barHeight()
{
    return kHeight;
}

TitleBar *TitleBar::install(QMainWindow *window)
{
    // Only a window that asks for no buttons of the desktop's may go without
    // a frame: Qt takes a minimise hint as a wish for one.
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    return new TitleBar(window);
}

TitleBar::TitleBar(QMainWindow *window) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("titleBar"));
    setAttribute(Qt::WA_StyledBackground, false);
    m_minimise = frameButton(this, QStyle::SP_TitleBarMinButton, "titleBarMinimise",
                             QStringLiteral("Minimise"));
    m_close = frameButton(this, QStyle::SP_TitleBarCloseButton, "titleBarClose",
                          QStringLiteral("Close"));
    connect(m_minimise, &QToolButton::clicked, m_window, &QWidget::showMinimized);
    connect(m_close, &QToolButton::clicked, m_window, &QWidget::close);
    // The menu bar and the client area stand below the bar.
    QMargins margins = m_window->contentsMargins();
    margins.setTop(margins.top() + kHeight);
    m_window->setContentsMargins(margins);
    m_window->installEventFilter(this);
    fitToWindow();
}

void TitleBar::fitToWindow()
{
    setGeometry(0, 0, m_window->width(), kHeight);
    const int top = (kHeight - kButton) / 2;
    m_close->move(width() - kMargin - kButton, top);
    m_minimise->move(m_close->x() - kMargin - kButton, top);
    raise();
}

void TitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QIcon icon = m_window->windowIcon();
    if (!icon.isNull())
        icon.paint(&painter, QRect(kMargin, (kHeight - kIcon) / 2, kIcon, kIcon));
    // The title centred over the whole bar, shown between the icon and the
    // buttons, as window managers show it, in the desktop's face: the
    // window's own is drawn smaller with the window.
    QFont font = QApplication::font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect between(kMargin + kIcon + kMargin, 0,
                        m_minimise->x() - kMargin - (kMargin + kIcon + kMargin), kHeight);
    painter.setClipRect(between);
    painter.drawText(rect(), Qt::AlignCenter, m_window->windowTitle());
    // The bar's lower edge, so the menu bar does not run into it.
    painter.setClipping(false);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, kHeight - 1, width(), kHeight - 1);
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_window->windowHandle()) {
        m_window->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool TitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        fitToWindow();
        break;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
        update();
        break;
    case QEvent::MouseButtonPress: {
        // A press the controls did not take, near the window's edge, resizes
        // it from there, as a frame's border does.
        auto *press = static_cast<QMouseEvent *>(event);
        const QPoint at = press->position().toPoint();
        Qt::Edges edges;
        if (at.x() < kEdge)
            edges |= Qt::LeftEdge;
        if (at.x() >= m_window->width() - kEdge)
            edges |= Qt::RightEdge;
        if (at.y() >= m_window->height() - kEdge)
            edges |= Qt::BottomEdge;
        if (press->button() == Qt::LeftButton && edges && m_window->windowHandle()) {
            m_window->windowHandle()->startSystemResize(edges);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
