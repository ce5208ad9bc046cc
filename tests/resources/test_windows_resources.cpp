// SPDX-License-Identifier: MIT
// The Windows build's resources: the application manifest must be
// well-formed XML carrying each declaration under its proper namespace, and
// the .rc must name the icon and the manifest by files that exist.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QXmlStreamReader>

#include "resource_files.h"

namespace {

// Parses the application manifest into a flat list of elements, checks the required declarations
// against that list, and searches the .rc text for the statements that name the icon and the
// manifest. Every manifest test goes through parse() and reads the file afresh, so no state passes
// from one test to the next. Namespaces are compared as plain strings, so these constants must
// match the manifest's declarations character for character.
const QString kAsmV1 = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
const QString kAsmV3 = QStringLiteral("urn:schemas-microsoft-com:asm.v3");
const QString kCompatibility = QStringLiteral("urn:schemas-microsoft-com:compatibility.v1");
const QString kSettings2005
        = QStringLiteral("http://schemas.microsoft.com/SMI/2005/WindowsSettings");
const QString kSettings2016
        = QStringLiteral("http://schemas.microsoft.com/SMI/2016/WindowsSettings");

// One element of a parsed document: where it sits (the local names from the
// root down, "assembly/dependency/..."), its namespace, attributes and text.
struct Element
{
    // Prefixes are dropped, so "asmv3:application" and "application" give the same path; only ns
    // tells them apart.
    QString path;
    QString ns;
    // Keyed by local name, with any prefix left out.
    QHash<QString, QString> attributes;
    // Only the element's own text: a child's text goes to the child. It is not trimmed, so a line
    // break beside a value becomes part of it.
    QString text;
};

struct Parsed
{
    QString error; // empty when the document is well-formed
    // In document order, a parent before its children. After an error it holds whatever was read
    // up to that point.
    QList<Element> elements;
};

// Flattens the document while keeping two stacks in step, the names and the indexes of the open
// elements. For <a><b>x</b></a> it appends "a" at index 0 and "a/b" at index 1, adds "x" to index
// 1 because that is the innermost open element, then pops both stacks twice.
Parsed parse(const QByteArray &xml)
{
    Parsed out;
    QXmlStreamReader reader(xml);
    QStringList path;
    // Indexes rather than pointers, because appending to out.elements may move the elements
    // already there.
    QList<qsizetype> open; // index in out.elements of each open element
    // atEnd() also turns true once the reader meets an error, so malformed input ends the loop
    // instead of spinning in it.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path.append(reader.name().toString());
            Element e {path.join(QLatin1Char('/')), reader.namespaceUri().toString(), {}, {}};
            for (const QXmlStreamAttribute &a : reader.attributes())
                e.attributes.insert(a.name().toString(), a.value().toString());
            // Taken before the append, when the size is still the index the new element is about
            // to get.
            open.append(out.elements.size());
            out.elements.append(e);
        } else if (reader.isCharacters() && !reader.isWhitespace() && !open.isEmpty()) {
            // Appended, not assigned: the reader may hand over one element's text in several
            // pieces, for instance around a comment or a child. The check on open guards last(),
            // which needs a list that is not empty.
            out.elements[open.last()].text += reader.text().toString();
        } else if (reader.isEndElement()) {
            // Neither list can be empty here, since the reader reports an end tag only when it
            // matches an open element; a stray one is an error instead.
            path.removeLast();
            open.removeLast();
        }
    }
    if (reader.hasError()) {
        out.error
                = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    }
    return out;
}

QString manifestPath()
{
    return QStringLiteral("resources/windows/depthgauge.manifest");
}
QString rcPath()
{
    return QStringLiteral("resources/windows/depthgauge.rc");
}

} // namespace

// Qt Test finds the private slots by name and runs each test once per row of the slot with the
// same name plus "_data".
class TestWindowsResources : public QObject
{
    Q_OBJECT

private slots:
    // When this fails, Qt Test runs none of the other tests, so a wrong source path shows up as
    // one clear failure.
    void initTestCase()
    {
        QVERIFY2(haveSourceTree(), qPrintable(sourceFile(QString()) + " holds no source tree"));
    }

    void wellFormed_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("good");
        QTest::newRow("the manifest") << readSourceFile(manifestPath()) << true;
        // The check itself must see the faults a hand edit can leave behind.
        QTest::newRow("unclosed element")
                << QByteArray("<assembly><dependency></assembly>") << false;
        QTest::newRow("crossed elements") << QByteArray("<a><b></a></b>") << false;
        QTest::newRow("attribute twice") << QByteArray("<a x=\"1\" x=\"2\"/>") << false;
        // Seen as an error only because the reader processes namespaces, which is its default.
        QTest::newRow("undeclared prefix") << QByteArray("<asmv3:application/>") << false;
        QTest::newRow("bare ampersand") << QByteArray("<a>this & that</a>") << false;
        QTest::newRow("two roots") << QByteArray("<a/><b/>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void wellFormed()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, good);
        const Parsed parsed = parse(xml);
        if (good) {
            QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        } else {
            // Only the presence of an error is checked, not its wording, which belongs to Qt.
            QVERIFY(!parsed.error.isEmpty());
        }
    }

    void declaration_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("attribute"); // empty: the element's text
        QTest::addColumn<QString>("value");
        const QString identity = QStringLiteral("assembly/assemblyIdentity");
        const QString controls
                = QStringLiteral("assembly/dependency/dependentAssembly/assemblyIdentity");
        const QString level = QStringLiteral(
                "assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel");
        // Ends in a slash so that a row can add the setting's name directly.
        const QString settings = QStringLiteral("assembly/application/windowsSettings/");
        QTest::newRow("manifest version") << "assembly" << kAsmV1 << "manifestVersion"
                                          << "1.0";
        QTest::newRow("identity: version") << identity << kAsmV1 << "version"
                                           << "1.0.0.0";
        QTest::newRow("identity: any processor") << identity << kAsmV1 << "processorArchitecture"
                                                 << "*";
        QTest::newRow("identity: type") << identity << kAsmV1 << "type"
                                        << "win32";
        QTest::newRow("controls: name") << controls << kAsmV1 << "name"
                                        << "Microsoft.Windows.Common-Controls";
        QTest::newRow("controls: version") << controls << kAsmV1 << "version"
                                           << "6.0.0.0";
        QTest::newRow("controls: type") << controls << kAsmV1 << "type"
                                        << "win32";
        QTest::newRow("controls: any processor") << controls << kAsmV1 << "processorArchitecture"
                                                 << "*";
        QTest::newRow("controls: any language") << controls << kAsmV1 << "language"
                                                << "*";
        QTest::newRow("controls: public key token") << controls << kAsmV1 << "publicKeyToken"
                                                    << "6595b64144ccf1df";
        QTest::newRow("execution level") << level << kAsmV3 << "level"
                                         << "asInvoker";
        QTest::newRow("no UI access") << level << kAsmV3 << "uiAccess"
                                      << "false";
        QTest::newRow("DPI aware") << settings + "dpiAware" << kSettings2005 << ""
                                   << "True";
        QTest::newRow("not long-path aware") << settings + "longPathAware" << kSettings2016 << ""
                                             << "false";
    }

    // Windows reads each setting only under its own namespace, so an element
    // in the wrong one is as good as missing.
    void declaration()
    {
        QFETCH(QString, path);
        QFETCH(QString, ns);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        const Parsed parsed = parse(readSourceFile(manifestPath()));
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        // Gathers every element at the path, whatever its namespace, so that a failure shows what
        // is there. A missing element gives an empty list, a repeated one gives two entries, and
        // one under the wrong namespace gives a different string; each differs from the single
        // expected entry.
        QStringList found;
        for (const Element &e : parsed.elements) {
            if (e.path != path)
                continue;
            // An attribute that is absent reads as an empty string. Both values go into one arg()
            // call, so a "%1" inside the first could not be replaced by the second.
            found.append(QStringLiteral("{%1} %2").arg(
                    e.ns, attribute.isEmpty() ? e.text : e.attributes.value(attribute)));
        }
        QCOMPARE(found, QStringList {QStringLiteral("{%1} %2").arg(ns, value)});
    }

    // The name may be anything but blank. The first identity directly under the root decides; the
    // one for the controls has a longer path and is not matched.
    void identityHasAName()
    {
        const Parsed parsed = parse(readSourceFile(manifestPath()));
        for (const Element &e : parsed.elements) {
            if (e.path == QLatin1String("assembly/assemblyIdentity")) {
                QVERIFY(!e.attributes.value(QStringLiteral("name")).trimmed().isEmpty());
                return;
            }
        }
        QFAIL("no assemblyIdentity");
    }

    // Exactly the five systems, each by the identifier Windows looks for.
    void supportedSystems()
    {
        const Parsed parsed = parse(readSourceFile(manifestPath()));
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QStringList ids;
        for (const Element &e : parsed.elements) {
            if (e.path == QLatin1String("assembly/compatibility/application/supportedOS")
                && e.ns == kCompatibility) {
                // Hexadecimal digits may be written in either case, so they are lowered to match
                // the list below.
                ids.append(e.attributes.value(QStringLiteral("Id")).toLower());
            }
        }
        // Sorting both lists makes the manifest's order irrelevant, yet keeps duplicates: a system
        // listed twice gives six entries against five and fails.
        ids.sort();
        QStringList expected = {
                QStringLiteral("{e2011457-1546-43c5-a5fe-008deee3d3f0}"), // Vista
                QStringLiteral("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"), // 7
                QStringLiteral("{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"), // 8
                QStringLiteral("{1f676c76-80e1-4239-95bb-83d0f6d0da78}"), // 8.1
                QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), // 10
        };
        expected.sort();
        QCOMPARE(ids, expected);
    }

    void rcNamesExistingFiles_data()
    {
        QTest::addColumn<QString>("statement"); // what names the file, before its quoted path
        QTest::addColumn<QString>("suffix");
        // The statement is a piece of a regular expression, hence the "\\s+" for any run of blanks
        // between its words.
        QTest::newRow("icon MAINICON") << "MAINICON\\s+ICON"
                                       << ".ico";
        QTest::newRow("manifest, id 1 of type 24") << "1\\s+24"
                                                   << ".manifest";
    }

    // The resource compiler resolves the paths from the .rc's own folder.
    void rcNamesExistingFiles()
    {
        QFETCH(QString, statement);
        QFETCH(QString, suffix);
        const QString rc = QString::fromUtf8(readSourceFile(rcPath()));
        QVERIFY2(!rc.isEmpty(), "depthgauge.rc is missing or empty");
        // MultilineOption lets ^ and $ match at each line; without it the statement would have to
        // be the whole file. Only blanks may come before it, so a line commented out with // does
        // not count. The last \s* also takes the carriage return of a Windows line ending. From 1
        // 24 "x.manifest" the capture is x.manifest.
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s+\"([^\"]+)\"\\s*$").arg(statement),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(rc);
        QVERIFY2(match.hasMatch(),
                 qPrintable(statement + QStringLiteral(" is not in depthgauge.rc")));
        const QString named = match.captured(1);
        QVERIFY(named.endsWith(suffix));
        // A relative name is joined to the folder of the .rc, not to the working directory of the
        // test: "x.ico" is looked for in resources/windows. isFile() also turns down a folder of
        // that name.
        const QFileInfo file(QFileInfo(sourceFile(rcPath())).dir(), named);
        QVERIFY2(file.isFile(), qPrintable(file.filePath() + QStringLiteral(" does not exist")));
    }
};

// Needs no display, as it creates a QCoreApplication rather than a GUI one.
QTEST_GUILESS_MAIN(TestWindowsResources)
#include "test_windows_resources.moc"
