// SPDX-License-Identifier: MIT
// The Linux desktop files: the menu entry says what the program is and how
// to start it, and the entry, the AppStream metainfo and the installed icons
// all go by one application id, so the menu finds the icon and software
// centres find the entry. The full validators run in scripts/check-package.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QXmlStreamReader>

#include "resource_files.h"

namespace {

QString readText(const QString &relative)
{
    return QString::fromUtf8(readSourceFile(relative));
}

// The application id the install rules give the entry, metainfo and icons.
QString installedId()
{
    const QRegularExpression set(QStringLiteral("set\\(DEPTHGAUGE_APP_ID\\s+([^\\s)]+)\\s*\\)"));
    return set.match(readText(QStringLiteral("cmake/install.cmake"))).captured(1);
}

// The keys of the [Desktop Entry] group. Repeated keys are an error in the
// format; they are kept apart so a test can see them.
struct DesktopEntry
{
    QHash<QString, QString> keys;
    QStringList repeated;
};

DesktopEntry readDesktopEntry(const QString &text)
{
    DesktopEntry entry;
    bool inGroup = false;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inGroup || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (entry.keys.contains(key))
            entry.repeated.append(key);
        entry.keys.insert(key, line.mid(eq + 1).trimmed());
    }
    return entry;
}

// Element texts and attributes of the metainfo, by element name.
struct Metainfo
{
    QString error;
    QString componentType;
    QHash<QString, QString> text;
    QString launchableType;
    QString releaseVersion;
    QString releaseDate;
};

Metainfo readMetainfo(const QByteArray &xml)
{
    Metainfo m;
    QXmlStreamReader reader(xml);
    if (reader.readNextStartElement() && reader.name() == QLatin1String("component")) {
        m.componentType = reader.attributes().value("type").toString();
        // Only the component's own children: a <name> deeper down is not its name.
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            if (name == QLatin1String("launchable"))
                m.launchableType = reader.attributes().value("type").toString();
            if (name == QLatin1String("releases")) {
                while (reader.readNextStartElement()) {
                    if (reader.name() == QLatin1String("release") && m.releaseVersion.isEmpty()) {
                        m.releaseVersion = reader.attributes().value("version").toString();
                        m.releaseDate = reader.attributes().value("date").toString();
                    }
                    reader.skipCurrentElement();
                }
                continue;
            }
            const QString text
                    = reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            if (!m.text.contains(name))
                m.text.insert(name, text);
        }
    } else if (!reader.hasError()) {
        m.error = QStringLiteral("the root element is not <component>");
    }
    if (reader.hasError())
        m.error = reader.errorString();
    return m;
}

QString linuxFile(const QString &name)
{
    return QStringLiteral("resources/linux/") + name;
}

} // namespace

class TestDesktopFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(haveSourceTree(), qPrintable(sourceFile(QString()) + " holds no source tree"));
        QVERIFY2(!installedId().isEmpty(), "cmake/install.cmake sets no DEPTHGAUGE_APP_ID");
    }

    void entry_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("type") << "Type"
                              << "Application";
        QTest::newRow("name") << "Name"
                              << "Depthgauge";
        QTest::newRow("comment") << "Comment"
                                 << "Hydrostatic Pressure in Liquids";
        QTest::newRow("started by the installed program") << "Exec"
                                                          << "depthgauge";
        QTest::newRow("icon by the application id") << "Icon" << installedId();
        QTest::newRow("a window, not a terminal") << "Terminal"
                                                  << "false";
    }

    void entry()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const DesktopEntry entry
                = readDesktopEntry(readText(linuxFile(installedId() + QStringLiteral(".desktop"))));
        QVERIFY2(!entry.keys.isEmpty(),
                 "no [Desktop Entry] group in the entry named by the application id");
        QVERIFY2(entry.repeated.isEmpty(), qPrintable(entry.repeated.join(QLatin1Char(' '))));
        QCOMPARE(entry.keys.value(key), value);
    }

    void categories_data()
    {
        QTest::addColumn<QString>("category");
        QTest::newRow("Education") << "Education";
        QTest::newRow("Science") << "Science";
        QTest::newRow("Physics") << "Physics";
    }

    // The menu files the program under every one of these, in the desktop
    // entry and in software centres alike.
    void categories()
    {
        QFETCH(QString, category);
        const DesktopEntry entry
                = readDesktopEntry(readText(linuxFile(installedId() + QStringLiteral(".desktop"))));
        const QString list = entry.keys.value(QStringLiteral("Categories"));
        QVERIFY2(list.endsWith(QLatin1Char(';')), "the list of categories ends with a semicolon");
        QVERIFY(list.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(category));
        const QString metainfo
                = readText(linuxFile(installedId() + QStringLiteral(".metainfo.xml")));
        QVERIFY(metainfo.contains(QStringLiteral("<category>%1</category>").arg(category)));
    }

    // The metainfo describes the entry installed beside it, under the same id,
    // with the same name and summary.
    void metainfoMatchesTheEntry()
    {
        const QString id = installedId();
        const Metainfo m
                = readMetainfo(readText(linuxFile(id + QStringLiteral(".metainfo.xml"))).toUtf8());
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        const DesktopEntry entry
                = readDesktopEntry(readText(linuxFile(id + QStringLiteral(".desktop"))));
        QCOMPARE(m.componentType, QStringLiteral("desktop-application"));
        QCOMPARE(m.text.value(QStringLiteral("id")), id);
        QCOMPARE(m.launchableType, QStringLiteral("desktop-id"));
        QCOMPARE(m.text.value(QStringLiteral("launchable")), id + QStringLiteral(".desktop"));
        QCOMPARE(m.text.value(QStringLiteral("name")), entry.keys.value(QStringLiteral("Name")));
        QCOMPARE(m.text.value(QStringLiteral("summary")),
                 entry.keys.value(QStringLiteral("Comment")));
        QCOMPARE(m.text.value(QStringLiteral("icon")), entry.keys.value(QStringLiteral("Icon")));
        QCOMPARE(m.text.value(QStringLiteral("project_license")), QStringLiteral("MIT"));
        // The newest release is the one the build and the Debian changelog carry.
        QCOMPARE(m.releaseVersion, QStringLiteral(DEPTHGAUGE_VERSION));
        QVERIFY2(QDate::fromString(m.releaseDate, Qt::ISODate).isValid(),
                 qPrintable(m.releaseDate));
    }
};

QTEST_GUILESS_MAIN(TestDesktopFiles)
#include "test_desktop_files.moc"
