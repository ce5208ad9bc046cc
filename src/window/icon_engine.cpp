#include "window/icon_engine.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

bool isNormalLook(QIcon::Mode mode, QIcon::State state)
{
    return mode == QIcon::Normal && state == QIcon::Off;
}

qint64 area(const QSize &size)
{
    return qint64(size.width()) * size.height();
}

// Qt's rule for the image that serves a size: the smallest that is at least
// as large, and failing that the largest; compared by area.
bool fitsBetter(const QSize &candidate, const QSize &best, const QSize &wanted)
{
    const qint64 a = area(candidate), b = area(best);
    return std::min(a, b) >= area(wanted) ? a < b : a > b;
}

// What Qt's engine answers for a size served by an image of `image` pixels:
// the image's size, shrunk to fit when it is larger.
QSize fitted(QSize image, const QSize &wanted)
{
    if (image.width() > wanted.width() || image.height() > wanted.height())
        image.scale(wanted, Qt::KeepAspectRatio);
    return image;
}

} // namespace

void LazyIconEngine::addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                             QIcon::State state)
{
    // A file in no image format Qt knows is left out at once, as Qt's engine
    // does; finding the format reads only the file's first bytes.
    if (fileName.isEmpty() || QImageReader(fileName).format().isEmpty())
        return;
    if (isNormalLook(mode, state) && size.isValid()) {
        m_files.append({fileName, size, false});
        return;
    }
    // Without a size there is nothing to choose by before reading, and other
    // looks are rare: both are read now, as Qt's engine would.
    const QList<QSize> before = m_decoded.availableSizes(mode, state);
    m_decoded.addFile(fileName, size, mode, state);
    if (isNormalLook(mode, state)) {
        for (const QSize &read : m_decoded.availableSizes(mode, state))
            if (!before.contains(read))
                m_files.append({QString(), read, true});
    }
}

void LazyIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state)
{
    if (pixmap.isNull())
        return;
    m_decoded.addPixmap(pixmap, mode, state);
    if (isNormalLook(mode, state))
        m_files.append({QString(), pixmap.size(), true});
}

qsizetype LazyIconEngine::bestFile(const QSize &size) const
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (best < 0 || fitsBetter(m_files[i].size, m_files[best].size, size))
            best = i;
    }
    return best;
}

void LazyIconEngine::decode(qsizetype index)
{
    const QPixmap pixmap(m_files[index].name);
    if (pixmap.isNull()) {
        // An unreadable file drops out, as in Qt's engine; the next best serves.
        m_files.removeAt(index);
        return;
    }
    m_files[index].decoded = true;
    m_decoded.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    m_decodedOrder.append(pixmap.size());
}

QPixmap LazyIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // A look with images of its own is drawn from them; every other look is
    // drawn from the normal one, whose best image is read first.
    if (isNormalLook(mode, state) || m_decoded.availableSizes(mode, state).isEmpty()) {
        for (qsizetype i = bestFile(size); i >= 0 && !m_files[i].decoded; i = bestFile(size))
            decode(i);
    }
    if (m_decoded.isNull())
        return QPixmap();
    return m_decoded.pixmap(size, 1.0, mode, state);
}

void LazyIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                           QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QSize LazyIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> sizes = availableSizes(mode, state);
    if (sizes.isEmpty())
        sizes = availableSizes();
    if (sizes.isEmpty())
        return QSize();
    QSize best = sizes.first();
    for (const QSize &candidate : sizes) {
        if (fitsBetter(candidate, best, size))
            best = candidate;
    }
    return fitted(best, size);
}

QList<QSize> LazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    if (!isNormalLook(mode, state))
        return m_decoded.availableSizes(mode, state);
    QList<QSize> sizes;
    for (const File &file : m_files)
        sizes.append(file.size);
    return sizes;
}

bool LazyIconEngine::isNull()
{
    return m_files.isEmpty() && m_decoded.isNull();
}

QString LazyIconEngine::key() const
{
    return QStringLiteral("LazyIconEngine");
}

QIconEngine *LazyIconEngine::clone() const
{
    return new LazyIconEngine(*this);
}

QList<QSize> LazyIconEngine::decodedSizes() const
{
    return m_decodedOrder;
}

QString applicationIconFile(int size)
{
    return QStringLiteral(":/icons/depthgauge-%1.png").arg(size);
}

QIcon applicationIcon()
{
    // X hands the window manager every size of the window's icon when the
    // window is created (its _NET_WM_ICON), each one decoded, converted and
    // sent to the server first. Reading the sizes one at a time saves nothing
    // there, so Qt's own engine serves. The 256-pixel image would be nine
    // tenths of those pixels and 6 % of start-up's instructions, for a size no
    // window frame or taskbar draws; a switcher that shows the window's own
    // icon larger scales the 48-pixel one, and desktops take their large icons
    // from the installed desktop entry's icon, which has every size.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QIcon icon;
        for (int size : kApplicationIconSizes) {
            if (size <= kLargestXWindowIconSize)
                icon.addFile(applicationIconFile(size), QSize(size, size));
        }
        return icon;
    }
    auto *engine = new LazyIconEngine;
    // Every size is compiled in; the build fails without one.
    for (int size : kApplicationIconSizes)
        engine->addFile(applicationIconFile(size), QSize(size, size), QIcon::Normal, QIcon::Off);
    return QIcon(engine);
}
