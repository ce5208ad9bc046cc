// SPDX-License-Identifier: MIT
#include "platform/application_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include "look/pixel_file_reader.h"

QString applicationIconPicture(int size)
{
    return QStringLiteral(":/icons/depthgauge-%1").arg(size);
}

QString applicationIconFile(int size)
{
    return applicationIconPicture(size) + QStringLiteral(".png");
}

QIcon applicationIcon()
{
    // X hands the window manager every size of the window's icon when the
    // window is created (its _NET_WM_ICON), each one converted and sent to
    // the server first. The 256-pixel image would be nine tenths of those
    // pixels, for a size no window frame or taskbar draws; a switcher that
    // shows the window's own icon larger scales the 48-pixel one, and
    // desktops take their large icons from the installed desktop entry's
    // icon, which has every size.
    const bool x = QGuiApplication::platformName() == QLatin1String("xcb");
    QIcon icon;
    for (int size : kApplicationIconSizes) {
        if (x && size > kLargestXWindowIconSize)
            continue;
        const QImage image = storedPicture(applicationIconPicture(size));
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
