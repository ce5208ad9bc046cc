// SPDX-License-Identifier: MIT
// The depth slider repaints only the stretch its handle moved over; what the
// window then shows must be exactly what a repaint of the whole window shows,
// for small and large moves, by code and by dragging, in more than one style.
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

#include "window_fixture.h"
#include "lesson/depth_slider.h"

namespace {

// What the window shows now, as flushed to the screen.
QImage shown(QWidget &window)
{
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// What the window shows when all of it is painted afresh, once every event
// already waiting (the pointer's entering, a change of focus) has been handled.
QImage repainted(QWidget &window)
{
    QCoreApplication::processEvents();
    window.repaint();
    return shown(window);
}

// The first pixel where two pictures of the window differ, for the message.
QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first difference at (%1, %2)").arg(x).arg(y);
        }
    }
    return QString();
}

// Where the style puts the handle's centre now, as the slider itself sees it.
QPoint handleCentre(const QSlider *slider)
{
    struct Access : QSlider
    {
        using QSlider::initStyleOption;
    };
    QStyleOptionSlider option;
    (slider->*&Access::initStyleOption)(&option);
    return slider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
            .center();
}

class StyleForTest
{
public:
    explicit StyleForTest(const QString &name) : m_before(QApplication::style()->name())
    {
        QApplication::setStyle(QStyleFactory::create(name));
    }
    ~StyleForTest() { QApplication::setStyle(QStyleFactory::create(m_before)); }

private:
    QString m_before;
};

// Qt's own two styles, and the desktop's where installed.
QStringList styles()
{
    QStringList names = {QStringLiteral("Fusion"), QStringLiteral("Windows")};
    for (const QString &name : {QStringLiteral("Adwaita"), QStringLiteral("Adwaita-Dark")}) {
        if (QStyleFactory::keys().contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

} // namespace

class TestDepthSlider : public QObject
{
    Q_OBJECT

private slots:
    void moveByCode_data();
    void moveByCode();
    void drag_data();
    void drag();
};

void TestDepthSlider::moveByCode_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("focused"); // the slider takes the focus before the first move
    for (const QString &style : styles()) {
        QTest::addRow("%s: one step down", qPrintable(style)) << style << QList<int>({1}) << false;
        QTest::addRow("%s: one step in the middle", qPrintable(style))
                << style << QList<int>({250, 251}) << false;
        QTest::addRow("%s: one step up", qPrintable(style))
                << style << QList<int>({251, 250}) << false;
        QTest::addRow("%s: the whole travel down", qPrintable(style))
                << style << QList<int>({500}) << false;
        QTest::addRow("%s: the whole travel back to rest", qPrintable(style))
                << style << QList<int>({500, 0}) << false;
        QTest::addRow("%s: jumps both ways", qPrintable(style))
                << style << QList<int>({37, 420, 419, 3, 499}) << false;
        // A move from code after the focus came: a liquid pick's reset, or a
        // value set by a screen reader, while the slider has the focus.
        QTest::addRow("%s: focus, then one step down", qPrintable(style))
                << style << QList<int>({1}) << true;
        QTest::addRow("%s: focus, then a jump and back to rest", qPrintable(style))
                << style << QList<int>({250, 0}) << true;
    }
}

void TestDepthSlider::moveByCode()
{
    QFETCH(QString, style);
    QFETCH(QList<int>, positions);
    QFETCH(bool, focused);
    StyleForTest styled(style);
    sim::SimulationWindow f;
    QVERIFY(f.active);
    QVERIFY(qobject_cast<DepthSlider *>(f.w.tbManometer));
    repainted(f.w);
    if (focused) {
        // The slider has moved before, then takes the focus from a click on
        // its groove below the handle, as a user gives it; the focus's own
        // repaint happens as it would then, not by a whole repaint.
        QSlider *slider = f.w.tbManometer;
        f.w.setSliderPosition(100);
        repainted(f.w);
        const QPoint below = handleCentre(slider) + QPoint(0, 40);
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, below);
        QTRY_VERIFY(slider->hasFocus());
        QVERIFY(slider->value() > 100); // the click paged down
        shown(f.w);
    }
    for (int position : positions) {
        f.w.setSliderPosition(position);
        const QImage after = shown(f.w);
        const QImage whole = repainted(f.w);
        QVERIFY2(after == whole,
                 qPrintable(QStringLiteral("at %1: ").arg(position)
                            + firstDifference(after, whole)));
    }
}

void TestDepthSlider::drag_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("pixels"); // how far the pointer moves, one pixel at a time
    // Qt's own styles only: the desktop's styles animate the pressed and
    // hovered handle, so two pictures taken a moment apart differ by the
    // animation's progress, whichever slider it is.
    for (const QString &style : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
        QTest::addRow("%s: down", qPrintable(style)) << style << 40;
        QTest::addRow("%s: up past the top", qPrintable(style)) << style << -40;
    }
}

// A drag with the handle held down, which the style draws pressed.
void TestDepthSlider::drag()
{
    QFETCH(QString, style);
    QFETCH(int, pixels);
    StyleForTest styled(style);
    sim::SimulationWindow f;
    QVERIFY(f.active);
    QSlider *slider = f.w.tbManometer;
    if (pixels < 0)
        f.w.setSliderPosition(60);
    repainted(f.w);
    QPoint at = handleCentre(slider);
    QTest::mouseMove(slider, at);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(slider->isSliderDown());
    // Qt repaints a slider's pressed look lazily: right after a press, and
    // after the release, part of it keeps the look of the moment before until
    // the next whole repaint, with any QSlider. So the drag is compared from
    // its first move on, and not after the release.
    const int step = pixels > 0 ? 1 : -1;
    at.ry() += step;
    QTest::mouseMove(slider, at);
    repainted(f.w);
    for (int moved = step; moved != pixels; moved += step) {
        at.ry() += step;
        QTest::mouseMove(slider, at);
        if (moved % 10 == 0) {
            const QImage after = shown(f.w);
            const QImage whole = repainted(f.w);
            QVERIFY2(after == whole,
                     qPrintable(QStringLiteral("after %1 pixels: ").arg(moved)
                                + firstDifference(after, whole)));
        }
    }
    QVERIFY(slider->value() != (pixels < 0 ? 60 : 0));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
}

QTEST_MAIN(TestDepthSlider)
#include "test_depth_slider.moc"
