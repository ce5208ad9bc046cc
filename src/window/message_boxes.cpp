#include "window/message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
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

} // namespace

void setInterceptor(Interceptor next)
{
    interceptor() = std::move(next);
}

void show(QWidget *parent, const QString &caption, const QString &text, Kind kind)
{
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
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok | QMessageBox::Abort,
                    parent);
    box.setInformativeText(QStringLiteral("OK goes on; Abort ends the program at once."));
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
