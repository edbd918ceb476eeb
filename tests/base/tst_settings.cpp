#include "base/ClockLabelText.h"
#include "base/ProfileText.h"
#include "base/Settings.h"
#include "base/SettingsEncoding.h"

#include <QLocale>
#include <QTest>

namespace {
const char *const missing = "<missing>";

std::optional<QString> stored(const QString &text)
{
    if (text == QLatin1String(missing))
        return std::nullopt;
    return text;
}

Settings readText(const QByteArray &text)
{
    const ProfileText file(text);
    return ReadSettings([&file](const char *section, const char *key) {
        return file.value(QLatin1String(section), QLatin1String(key));
    });
}

QByteArray writeText(const Settings &settings, const QByteArray &existing = {})
{
    ProfileText file(existing);
    for (const SettingEntry &entry : SettingEntries(settings))
        file.setValue(QLatin1String(entry.section), QLatin1String(entry.key), entry.value);
    return file.toByteArray();
}
} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void integer_data();
    void integer();
    void boolean_data();
    void boolean();
    void floatingRead_data();
    void floatingRead();
    void floatingWrite_data();
    void floatingWrite();
    void floatingIgnoresUserLocale();
    void textIsCut();
    void numberOfHits_data();
    void numberOfHits();
    void everyKeyRoundTrips();
    void workingHoursWrittenOnlyWhenChanged();
    void cleanClockLabel_data();
    void cleanClockLabel();
    void labelsAreWrittenOnlyWhereThereAreAny();
};

void SettingsTest::integer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // 42 is the default

    QTest::newRow("decimal") << "12" << 12;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("plus sign") << "+3" << 3;
    QTest::newRow("0x") << "0xFF" << 255;
    QTest::newRow("0X, mixed case") << "0XfF" << 255;
    QTest::newRow("dollar") << "$FF" << 255;
    QTest::newRow("all 32 bits in hex") << "0xFFFFFFFF" << -1;
    QTest::newRow("leading zeros in hex") << "0x0000000FF" << 255;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
    QTest::newRow("too large") << "2147483648" << 42;
    QTest::newRow("too large in hex") << "0x100000000" << 42;
    QTest::newRow("0x alone") << "0x" << 42;
    QTest::newRow("dollar alone") << "$" << 42;
    QTest::newRow("bad hex digit") << "0x1G" << 42;
    QTest::newRow("sign before hex") << "-$FF" << 42;
    QTest::newRow("word") << "blue" << 42;
    QTest::newRow("trailing letters") << "12abc" << 42;
    QTest::newRow("fraction") << "1.5" << 42;
    QTest::newRow("minus alone") << "-" << 42;
    QTest::newRow("empty") << "" << 42;
    QTest::newRow("missing") << missing << 42;
}

void SettingsTest::integer()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(ReadSettingInteger(stored(text), 42), expected);
}

void SettingsTest::boolean_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("any non-zero") << "2" << false << true;
    QTest::newRow("negative") << "-1" << false << true;
    QTest::newRow("hex zero") << "$0" << true << false;
    QTest::newRow("word, default true") << "yes" << true << true;
    QTest::newRow("word, default false") << "true" << false << false;
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("missing") << missing << true << true;
}

void SettingsTest::boolean()
{
    QFETCH(QString, text);
    QFETCH(bool, fallback);
    QFETCH(bool, expected);
    QCOMPARE(ReadSettingBoolean(stored(text), fallback), expected);
}

void SettingsTest::floatingRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("expected"); // -9 is the default

    QTest::newRow("as written") << "0.100000001490116" << 0.1f;
    QTest::newRow("negative") << "-2.5" << -2.5f;
    QTest::newRow("exponent") << "1e3" << 1000.0f;
    QTest::newRow("whole") << "3" << 3.0f;
    QTest::newRow("empty") << "" << -9.0f;
    QTest::newRow("missing") << missing << -9.0f;
    QTest::newRow("word") << "abc" << -9.0f;
    QTest::newRow("decimal comma") << "0,5" << -9.0f;
    QTest::newRow("group separator") << "1,000" << -9.0f;
    QTest::newRow("not a number") << "nan" << -9.0f;
    QTest::newRow("infinite") << "inf" << -9.0f;
    QTest::newRow("beyond 32 bits") << "1e40" << -9.0f;
}

void SettingsTest::floatingRead()
{
    QFETCH(QString, text);
    QFETCH(float, expected);
    QCOMPARE(ReadSettingFloating(stored(text), -9.0f), expected);
}

void SettingsTest::floatingWrite_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0.1 widened") << 0.1f << "0.100000001490116";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative half") << -2.5f << "-2.5";
    QTest::newRow("whole") << 3.0f << "3";
    QTest::newRow("fifteen digits") << 123456.789f << "123456.7890625";
    QTest::newRow("large") << 1e20f << "1.00000002004088e+20";
    QTest::newRow("small") << 1e-5f << "9.99999974737875e-06";
}

void SettingsTest::floatingWrite()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(WriteSettingFloating(value), expected);
    QCOMPARE(ReadSettingFloating(expected, -9.0f), value); // and back, exactly
}

void SettingsTest::floatingIgnoresUserLocale()
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString written = WriteSettingFloating(0.5f);
    const float read = ReadSettingFloating(QStringLiteral("0.25"), -9.0f);
    QLocale::setDefault(previous);
    QCOMPARE(written, QStringLiteral("0.5"));
    QCOMPARE(read, 0.25f);
}

void SettingsTest::textIsCut()
{
    const QString limit(SettingTextLimit, u'a');
    QCOMPARE(ReadSettingText(limit, QStringLiteral("Arial")), limit);
    QCOMPARE(ReadSettingText(limit + u'b', QStringLiteral("Arial")), limit);
    QCOMPARE(ReadSettingText(QString(), QStringLiteral("Arial")), QString());
    QCOMPARE(ReadSettingText(std::nullopt, QStringLiteral("Arial")), QStringLiteral("Arial"));
    // A character that does not fit whole is left out whole.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    const QString straddling = QString(SettingTextLimit - 1, u'a') + clef;
    QCOMPARE(ReadSettingText(straddling, QString()), QString(SettingTextLimit - 1, u'a'));
}

void SettingsTest::numberOfHits_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("expected");

    QTest::newRow("under defaul") << QByteArray("[defaul]\nNumberOfHits=7\n") << 7;
    QTest::newRow("under default is not read")
        << QByteArray("[default]\nNumberOfHits=7\n") << 1;
    QTest::newRow("both: defaul counts")
        << QByteArray("[default]\nNumberOfHits=7\n[defaul]\nNumberOfHits=3\n") << 3;
    QTest::newRow("zero is kept") << QByteArray("[defaul]\nNumberOfHits=0\n") << 0;
    QTest::newRow("negative reads as one") << QByteArray("[defaul]\nNumberOfHits=-1\n") << 1;
    QTest::newRow("most negative reads as one")
        << QByteArray("[defaul]\nNumberOfHits=-2147483648\n") << 1;
    QTest::newRow("word") << QByteArray("[defaul]\nNumberOfHits=many\n") << 1;
}

void SettingsTest::numberOfHits()
{
    QFETCH(QByteArray, file);
    QFETCH(int, expected);
    QCOMPARE(readText(file).NumberOfHits, expected);
}

void SettingsTest::everyKeyRoundTrips()
{
    Settings changed;
    changed.City = {5, 4, -1, 2, 1, 0};
    changed.Militarytime = true;
    changed.Hints = false;
    changed.SetPCClock = true;
    changed.AvgTimeErr = -0.1f;
    changed.NumberOfHits = 12;
    changed.NTPHost = 7;
    changed.TimeColor = 0x0000FF;
    changed.CityTimeColor = {1, 2, 3, 4, 5, 0x00FFFFFF};
    changed.CityFont = QStringLiteral("Courier New");
    changed.CityFontSize = 14;
    changed.Y2KCountDownColor = 0x00FF00;
    changed.Y2KMonthCountDownColor = 0x123456;
    changed.AutoSynch = true;
    changed.SynchPeriod = 2;
    changed.CityZone = {"Europe/London", "Asia/Tokyo", "Gone/Zone", "Europe/London", "UTC", "A"};
    changed.CityLabel = {"Office", "", "", "Mum", "", ""};
    changed.CityLabelStored = {true, false, false, true, false, false};

    const QByteArray text = writeText(changed);
    QCOMPARE(readText(text), changed);
    // The fixture changes every key, so a key that is not written or not read shows above.
    for (const SettingKey &key : SettingKeys()) {
        Settings ours = changed, defaults;
        const bool differs = std::visit(
            [&](auto *value) {
                return *value != *std::get<decltype(value)>(key.field(defaults));
            },
            key.field(ours));
        QVERIFY2(differs, key.name);
    }
    QCOMPARE(text.count('\n'), 31 + 3 + 2);
    QVERIFY(text.startsWith("[Cities]\nCity1=5\nCity2=4\nCity3=-1\nCity4=2\nCity5=1\nCity6=0\n"
                            "City1Zone=Europe/London\nCity2Zone=Asia/Tokyo\nCity3Zone=Gone/Zone\n"
                            "City4Zone=Europe/London\nCity5Zone=UTC\nCity6Zone=A\n"
                            "City1Label=Office\nCity4Label=Mum\n[default]\n"));
    // Writing again over its own text changes nothing.
    QCOMPARE(writeText(changed, text), text);
}

void SettingsTest::workingHoursWrittenOnlyWhenChanged()
{
    // A file from before the working hours is written back without them.
    const QByteArray old = writeText(Settings{});
    QVERIFY(!old.contains("Work"));
    QCOMPARE(writeText(readText(old), old), old);

    Settings changed;
    changed.WorkEnd = 18;
    const QByteArray text = writeText(changed);
    QVERIFY(text.contains("\nWorkEnd=18\n"));
    QVERIFY(!text.contains("WorkStart"));
    QCOMPARE(readText(text).WorkEnd, 18);
    QCOMPARE(readText(text).WorkStart, 9);

    // Both under "default"; an older build reads the rest of the file as before.
    const Settings read = readText("[default]\nWorkStart=7\nWorkEnd=15\nMilitarytime=1\n");
    QCOMPARE(read.WorkStart, 7);
    QCOMPARE(read.WorkEnd, 15);
    QVERIFY(read.Militarytime);
    // A word is no hour: the default stands, and the file keeps what it held.
    const QByteArray damaged = "[default]\nWorkStart=early\n";
    QCOMPARE(readText(damaged).WorkStart, 9);
    QVERIFY(writeText(readText(damaged), damaged).contains("WorkStart=early"));
}

void SettingsTest::cleanClockLabel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 units
    QTest::newRow("plain") << "Office" << "Office";
    QTest::newRow("blanks at the ends") << "  Mum \u00A0" << "Mum";
    QTest::newRow("blanks only") << " \u3000  " << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("control characters") << "Mu\tm\r\n\x1b[31m\u2028!" << "Mum[31m!";
    QTest::newRow("controls only") << "\n\t\x7f" << "";
    QTest::newRow("direction controls") << "\u202EMum\u2066 \u202Ahome\u2069"
                                        << "Mum home";
    QTest::newRow("direction marks kept") << "\u200EMum\u200F"
                                          << "\u200EMum\u200F";
    QTest::newRow("64 characters") << QString(64, u'x') << QString(64, u'x');
    QTest::newRow("65 characters") << QString(65, u'x') << QString(64, u'x');
    QTest::newRow("counted after the controls go") << "\t" + QString(64, u'y') + "\n" << QString(64, u'y');
    QTest::newRow("wide characters count once") << QString(40, u'a') + clef.repeated(30)
                                                << QString(40, u'a') + clef.repeated(24);
    QTest::newRow("no blank left at the cut") << QString(63, u'b') + "  tail" << QString(63, u'b');
    QTest::newRow("other scripts") << "\u6771\u4EAC \u30AA\u30D5\u30A3\u30B9" << "\u6771\u4EAC \u30AA\u30D5\u30A3\u30B9";
}

void SettingsTest::cleanClockLabel()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(CleanClockLabel(typed), kept);
    QCOMPARE(CleanClockLabel(kept), kept); // cleaning twice changes nothing
}

// A label key is read cleaned, written only for a clock that has a label, and written empty
// over one the file held, so a label taken away does not come back at the next start.
void SettingsTest::labelsAreWrittenOnlyWhereThereAreAny()
{
    const QByteArray old = "[Cities]\nCity2Label=  Home\tTown  \nCity5Label=   \n";
    Settings read = readText(old);
    QCOMPARE(read.CityLabel[1], QStringLiteral("HomeTown"));
    QCOMPARE(read.CityLabel[4], QString());
    QCOMPARE(read.CityLabelStored, (std::array<bool, 6>{false, true, false, false, true, false}));
    // A label put in the file by hand is read as one typed: a right-to-left override or an
    // isolate in it would turn the lines after it around wherever it is shown.
    QCOMPARE(readText("[Cities]\nCity3Label=\xE2\x80\xAEMum \xE2\x81\xA6home\xE2\x81\xA9\n")
                 .CityLabel[2],
             QStringLiteral("Mum home"));

    QVERIFY(!writeText(Settings{}).contains("Label"));
    read.CityLabel[1].clear();
    read.CityLabel[2] = QStringLiteral("   ");
    const QByteArray saved = writeText(read, old);
    QVERIFY(saved.contains("City2Label=\n"));
    QVERIFY(saved.contains("City5Label=\n"));
    QVERIFY(!saved.contains("City3Label"));
    const Settings again = readText(saved);
    for (const QString &label : again.CityLabel)
        QCOMPARE(label, QString());
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
