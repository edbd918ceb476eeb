#include "about/AboutTexts.h"

#include <QTest>

char *toString(const AboutProperties &p)
{
    return QTest::toString(QStringLiteral("{ProductName \"%1\", Version \"%2\", Copyright \"%3\", "
                                          "Comments \"%4\"}")
                               .arg(p.ProductName, p.Version, p.Copyright, p.Comments));
}

namespace {
const QString ticking = QStringLiteral("Meridane - 10:15:00");
const QString coolProgram = QStringLiteral("Another Cool Program");
} // namespace

// The texts of the about box: which defaults apply, and the captions made from them.
class AboutTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void defaultsFillOnlyEmptyTexts_data();
    void defaultsFillOnlyEmptyTexts();
    void defaultCopyrightCoversTheOldYears();
    void captions_data();
    void captions();
    void browserFailureMessageHasThreeCrLfLines();
};

void AboutTextsTest::defaultsFillOnlyEmptyTexts_data()
{
    QTest::addColumn<AboutProperties>("given");
    QTest::addColumn<QString>("applicationTitle");
    QTest::addColumn<AboutProperties>("expected");

    const QString copyright = DefaultAboutCopyright();
    QTest::newRow("all empty") << AboutProperties{} << ticking
                               << AboutProperties{ticking, "", copyright, coolProgram};
    QTest::newRow("main window's texts kept")
        << MeridaneAboutProperties() << ticking << MeridaneAboutProperties();
    QTest::newRow("version alone given") << AboutProperties{"", "3.0", "", ""} << ticking
                                         << AboutProperties{ticking, "3.0", copyright, coolProgram};
    QTest::newRow("product name alone given")
        << AboutProperties{"Other", "", "", ""} << ticking
        << AboutProperties{"Other", "", copyright, coolProgram};
    QTest::newRow("spaces are a text, not empty")
        << AboutProperties{" ", " ", " ", " "} << ticking << AboutProperties{" ", " ", " ", " "};
    QTest::newRow("empty application title leaves the name empty")
        << AboutProperties{} << QString() << AboutProperties{"", "", copyright, coolProgram};
}

void AboutTextsTest::defaultsFillOnlyEmptyTexts()
{
    QFETCH(AboutProperties, given);
    QFETCH(QString, applicationTitle);
    QFETCH(AboutProperties, expected);

    ApplyAboutDefaults(given, applicationTitle);
    QCOMPARE(given, expected);
    // A second Execute, by then under another title, finds a name already in place.
    if (!expected.ProductName.isEmpty()) {
        ApplyAboutDefaults(given, QStringLiteral("Another title"));
        QCOMPARE(given, expected);
    }
}

void AboutTextsTest::defaultCopyrightCoversTheOldYears()
{
    const QString line = DefaultAboutCopyright();
    QVERIFY2(line.startsWith(QLatin1String("Copyright (C) 1995-1999 ")), qPrintable(line));
    QVERIFY(line != MeridaneAboutProperties().Copyright);
}

void AboutTextsTest::captions_data()
{
    QTest::addColumn<AboutProperties>("properties");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("copyright");
    QTest::addColumn<QString>("comment");

    QTest::newRow("main window's texts") << MeridaneAboutProperties() << "About Meridane"
                                         << "Meridane"
                                         << " Version 2.2"
                                         << "Copyright (C) 2026 The Meridane developers"
                                         << "The Meridane and Internet Time synchronizer";

    AboutProperties defaulted;
    ApplyAboutDefaults(defaulted, QStringLiteral("Meridane"));
    QTest::newRow("all empty, defaults applied")
        << defaulted << "About Meridane"
        << "Meridane"
        << " Version " << DefaultAboutCopyright() << coolProgram;

    QTest::newRow("texts taken as they are")
        << AboutProperties{" Padded ", "1.0 beta", "(c) someone", "line"} << "About  Padded "
        << " Padded "
        << " Version 1.0 beta"
        << "(c) someone"
        << "line";
}

void AboutTextsTest::captions()
{
    QFETCH(AboutProperties, properties);
    const AboutCaptions captions = AboutCaptionsFor(properties);
    QTEST(captions.windowTitle, "title");
    QTEST(captions.productName, "productName");
    QTEST(captions.version, "version");
    QTEST(captions.copyright, "copyright");
    QTEST(captions.comment, "comment");
}

void AboutTextsTest::browserFailureMessageHasThreeCrLfLines()
{
    QCOMPARE(BrowserFailureMessage(MakerWebAddress()),
             QStringLiteral("Could not execute Browser properly\r\n"
                            "Please start your web browser and\r\n"
                            "visit https://meridane.example.org/ "));
    QCOMPARE(BrowserFailureMessage(QStringLiteral("http://x.example/")),
             QStringLiteral("Could not execute Browser properly\r\n"
                            "Please start your web browser and\r\n"
                            "visit http://x.example/ "));
}

QTEST_GUILESS_MAIN(AboutTextsTest)
#include "tst_abouttexts.moc"
