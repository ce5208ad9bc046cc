// SPDX-License-Identifier: MIT
// The styles a window test runs under: every style installed here, and the
// ones the lesson must serve by name, which must be installed (adwaita-qt6);
// and the window's style made from one of them as start-up makes it.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "platform/startup.h"

namespace window_styles {

// The styles by name first, then whatever else is installed.
inline QStringList stylesToServe()
{
    QStringList names {QStringLiteral("Fusion"),
                       QStringLiteral("Windows"),
                       QStringLiteral("Adwaita"),
                       QStringLiteral("Adwaita-Dark"),
                       QStringLiteral("Adwaita-HighContrast"),
                       QStringLiteral("Adwaita-HighContrastInverse")};
    for (const QString &key : QStyleFactory::keys()) {
        if (!names.contains(key, Qt::CaseInsensitive))
            names << key;
    }
    return names;
}

inline bool installed(const QString &style)
{
    return QStyleFactory::keys().contains(style, Qt::CaseInsensitive);
}

// The application's style for one row: the named style as the desktop (or
// -style) would give it, with its own palette, and the window's style made
// from it by start-up. The style before is put back when the row ends.
class WindowStyle
{
public:
    explicit WindowStyle(const QString &name) : m_before(QApplication::style()->name())
    {
        QApplication::setStyle(QStyleFactory::create(name));
        installWindowStyle();
        QCoreApplication::sendPostedEvents();
    }
    ~WindowStyle()
    {
        QApplication::setStyle(QStyleFactory::create(m_before));
        QCoreApplication::sendPostedEvents();
    }
    WindowStyle(const WindowStyle &) = delete;
    WindowStyle &operator=(const WindowStyle &) = delete;

private:
    QString m_before;
};

} // namespace window_styles

// Fails the row when a style the lesson must serve is missing.
#define REQUIRE_STYLE(style) \
    do { \
        if (!window_styles::installed(style)) \
            QFAIL(qPrintable(QString(style) + " is not installed (package adwaita-qt6)")); \
    } while (false)
