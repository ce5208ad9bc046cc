// SPDX-License-Identifier: MIT
// The window on a screen of twice the design density: the layout keeps its
// numbers, the pictures paint from their files of twice the pixels.
#include <QApplication>
#include <QImage>
#include <QTest>

#include "window_fixture.h"

class TestWindowDense : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
};

void TestWindowDense::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("file");
    QTest::newRow("container") << "imContainer" << QRect(32, 522, 550, 300) << "container";
    QTest::newRow("manometer") << "imManometer" << QRect(118, 72, 375, 500) << "manometer";
}

void TestWindowDense::pictures()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, file);
    sim::SimulationWindow s;
    TfDepthgauge &window = s.w;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatioF(), 2.0);
    auto *picture = window.findChild<Picture *>(name);
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), geometry);
    QCOMPARE(picture->devicePixelRatioF(), 2.0);
    // What the control paints on its own, over nothing, at the screen's ratio.
    QImage painted(geometry.size() * 2, QImage::Format_ARGB32_Premultiplied);
    painted.setDevicePixelRatio(2);
    painted.fill(Qt::transparent);
    picture->render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
    painted.setDevicePixelRatio(1);
    QImage dense = QImage(QStringLiteral(":/pictures/%1@2x.png").arg(file))
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    dense.setDevicePixelRatio(1);
    QCOMPARE(painted.size(), geometry.size() * 2);
    QCOMPARE(painted, dense);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestWindowDense test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_dense.moc"
