#include "ZoneFixtures.h"
#include "timezones/PlanTexts.h"
#include "timezones/PlannedMoment.h"
#include "timezones/WorkingHours.h"
#include "timezones/ZoneOffsetText.h"

#include <QTest>

// The planner's arithmetic: the fixed planned instant, each zone's clock at it by the tz
// database, a time typed for a zone, working hours, and the texts.
class PlannerTest : public QObject
{
    Q_OBJECT
private slots:
    void plannedInstantIsRoundedToTheStep_data();
    void plannedInstantIsRoundedToTheStep();
    void zoneClocksAtThePlannedInstant_data();
    void zoneClocksAtThePlannedInstant();
    void zoneKnownOnlyByItsRules();
    void typedTimeIsTheNearestAhead_data();
    void typedTimeIsTheNearestAhead();
    void typedTimeTheClocksSkip_data();
    void typedTimeTheClocksSkip();
    void dayStepKeepsTheWallClock_data();
    void dayStepKeepsTheWallClock();
    void controlsFollowThePlan_data();
    void controlsFollowThePlan();
    void workingHours_data();
    void workingHours();
    void storedWorkingHours_data();
    void storedWorkingHours();
    void distanceTexts_data();
    void distanceTexts();
    void sliderWordsAgreeWithTheCaption_data();
    void sliderWordsAgreeWithTheCaption();
    void hourMarks();
    void clockAndCopyTexts_data();
    void clockAndCopyTexts();
    void captionAcrossTheLocalChange();
};

namespace {
QDateTime utc(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QDateTime wall(int year, int month, int day, int hour, int minute = 0)
{
    return utc(year, month, day, hour, minute); // a wall clock in UTC terms
}

PlanZone zoneNamed(const QByteArray &id, bool daylight = true)
{
    PlanZone zone{ZoneOffsets(id), nullptr, daylight};
    if (!zone.offsets.isValid())
        qFatal("the tz database lacks %s", id.constData());
    return zone;
}
} // namespace

void PlannerTest::plannedInstantIsRoundedToTheStep_data()
{
    QTest::addColumn<QDateTime>("present");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QDateTime>("planned");

    const QDateTime present = utc(2026, 12, 15, 9, 32, 10);
    QTest::newRow("the present itself, to the nearest quarter") << present << 0ll << utc(2026, 12, 15, 9, 30);
    QTest::newRow("five and a half hours on") << present << 330ll << utc(2026, 12, 15, 15, 0);
    QTest::newRow("one step on, past the half") << present << 15ll << utc(2026, 12, 15, 9, 45);
    QTest::newRow("a day back") << present << -1440ll << utc(2026, 12, 14, 9, 30);
    QTest::newRow("a half step goes up") << utc(2026, 12, 15, 9, 37, 30) << 60ll << utc(2026, 12, 15, 10, 45);
    QTest::newRow("just short of the half goes down") << utc(2026, 12, 15, 9, 37, 29) << 60ll << utc(2026, 12, 15, 10, 30);
    QTest::newRow("over midnight and New Year") << utc(2026, 12, 31, 23, 50) << 15ll << utc(2027, 1, 1, 0, 0);
    QTest::newRow("a week on") << present << 7ll * 1440 << utc(2026, 12, 22, 9, 30);
    QTest::newRow("before 1970 rounds the same way") << utc(1969, 12, 31, 23, 52, 30) << 0ll << utc(1970, 1, 1, 0, 0);
}

void PlannerTest::plannedInstantIsRoundedToTheStep()
{
    QFETCH(QDateTime, present);
    QFETCH(qint64, minutes);
    QFETCH(QDateTime, planned);
    const QDateTime instant = PlannedInstant(present, minutes);
    QCOMPARE(instant, planned);
    QCOMPARE(instant.timeSpec(), Qt::UTC);
}

void PlannerTest::zoneClocksAtThePlannedInstant_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("daylight");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QDateTime>("wall");
    QTest::addColumn<QByteArray>("localZone");
    QTest::addColumn<int>("mark");

    const int same = 0, next = 1, previous = -1;
    // Planned a week ahead from Berlin on 5 March 2026: New York has changed to daylight
    // time on the 8th, Berlin not before the 29th. The gap between them is five hours the
    // day before and four after.
    QTest::newRow("New York before its change") << QByteArray("America/New_York") << true
        << utc(2026, 3, 7, 12) << "-5" << utc(2026, 3, 7, 7) << QByteArray("Europe/Berlin") << same;
    QTest::newRow("New York a week on, after it") << QByteArray("America/New_York") << true
        << utc(2026, 3, 12, 12) << "-4" << utc(2026, 3, 12, 8) << QByteArray("Europe/Berlin") << same;
    QTest::newRow("New York at its change, the minute after") << QByteArray("America/New_York") << true
        << utc(2026, 3, 8, 7) << "-4" << utc(2026, 3, 8, 3) << QByteArray("Europe/Berlin") << same;
    QTest::newRow("New York standard all year when daylight is not shown") << QByteArray("America/New_York") << false
        << utc(2026, 7, 1, 12) << "-5" << utc(2026, 7, 1, 7) << QByteArray("Europe/Berlin") << same;
    QTest::newRow("Sydney in its summer, a day ahead of New York") << QByteArray("Australia/Sydney") << true
        << utc(2026, 1, 15, 20) << "+11" << utc(2026, 1, 16, 7) << QByteArray("America/New_York") << next;
    QTest::newRow("Sydney after its autumn change") << QByteArray("Australia/Sydney") << true
        << utc(2026, 4, 5, 16) << "+10" << utc(2026, 4, 6, 2) << QByteArray("Europe/Berlin") << next;
    QTest::newRow("Lord Howe's half hour of daylight") << QByteArray("Australia/Lord_Howe") << true
        << utc(2026, 1, 15, 12) << "+11" << utc(2026, 1, 15, 23) << QByteArray("Europe/London") << same;
    QTest::newRow("Lord Howe in winter") << QByteArray("Australia/Lord_Howe") << true
        << utc(2026, 7, 15, 12) << "+10:30" << utc(2026, 7, 15, 22, 30) << QByteArray("Europe/London") << same;
    QTest::newRow("Kathmandu's quarter hour") << QByteArray("Asia/Kathmandu") << true
        << utc(2026, 12, 15, 20, 15) << "+5:45" << utc(2026, 12, 16, 2, 0) << QByteArray("Europe/London") << next;
    QTest::newRow("Eucla's quarter hour") << QByteArray("Australia/Eucla") << true
        << utc(2026, 12, 15, 15, 30) << "+8:45" << utc(2026, 12, 16, 0, 15) << QByteArray("Asia/Tokyo") << same;
    QTest::newRow("Honolulu the day before Tokyo") << QByteArray("Pacific/Honolulu") << true
        << utc(2026, 12, 15, 2) << "-10" << utc(2026, 12, 14, 16) << QByteArray("Asia/Tokyo") << previous;
}

void PlannerTest::zoneClocksAtThePlannedInstant()
{
    QFETCH(QByteArray, zone);
    QFETCH(bool, daylight);
    QFETCH(QDateTime, instant);
    QFETCH(QString, offset);
    QFETCH(QDateTime, wall);
    QFETCH(QByteArray, localZone);
    QFETCH(int, mark);

    const int seconds = zoneNamed(zone, daylight).offsetAt(instant);
    QCOMPARE(OffsetText(seconds), offset);
    const QDateTime shown = WallClockAt(instant, seconds);
    QCOMPARE(shown, wall);
    const QDateTime local = WallClockAt(instant, zoneNamed(localZone).offsetAt(instant));
    QCOMPARE(DayMarkOf(shown.date(), local.date()), mark);
}

void PlannerTest::zoneKnownOnlyByItsRules()
{
    // A zone the tz database does not know is read by its rule record, at the instant
    // planned: daylight time from the first Sunday of April, five hours west of UTC.
    TTimeZoneEntry eastern;
    eastern.Tzi = ZoneRules(300, 4, 1, 10, 5);
    eastern.SetTransitionYear(2026);
    const PlanZone zone{ZoneOffsets(), &eastern, true};
    QCOMPARE(zone.offsetAt(utc(2026, 3, 20, 12)), -5 * 3600);
    QCOMPARE(zone.offsetAt(utc(2026, 7, 1, 12)), -4 * 3600);
    const PlanZone standardOnly{ZoneOffsets(), &eastern, false};
    QCOMPARE(standardOnly.offsetAt(utc(2026, 7, 1, 12)), -5 * 3600);
    QCOMPARE((PlanZone{ZoneOffsets(), nullptr, true}.offsetAt(utc(2026, 7, 1, 12))), 0);
}

void PlannerTest::typedTimeIsTheNearestAhead_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QTime>("typed");
    QTest::addColumn<QDateTime>("present");
    QTest::addColumn<QDateTime>("planned");

    QTest::newRow("09:00 in Tokyo, already past there: tomorrow") << QByteArray("Asia/Tokyo") << QTime(9, 0)
        << utc(2026, 12, 15, 14) << utc(2026, 12, 16, 0);
    QTest::newRow("09:00 in Tokyo, still ahead there: today") << QByteArray("Asia/Tokyo") << QTime(9, 0)
        << utc(2026, 12, 15, 23) << utc(2026, 12, 16, 0);
    QTest::newRow("the very present: a day ahead") << QByteArray("Asia/Tokyo") << QTime(9, 0)
        << utc(2026, 12, 16, 0) << utc(2026, 12, 17, 0);
    QTest::newRow("Kathmandu's quarter hour") << QByteArray("Asia/Kathmandu") << QTime(9, 0)
        << utc(2026, 12, 15, 0) << utc(2026, 12, 15, 3, 15);
    QTest::newRow("tomorrow falls after a change") << QByteArray("America/New_York") << QTime(9, 0)
        << utc(2026, 3, 7, 20) << utc(2026, 3, 8, 13);
    QTest::newRow("a time the spring change skips: the jump") << QByteArray("America/New_York") << QTime(2, 30)
        << utc(2026, 3, 8, 5) << utc(2026, 3, 8, 7, 0);
    QTest::newRow("a time the autumn change repeats: the first") << QByteArray("America/New_York") << QTime(1, 30)
        << utc(2026, 11, 1, 4) << utc(2026, 11, 1, 5, 30);
    QTest::newRow("between its two readings: the second") << QByteArray("America/New_York") << QTime(1, 30)
        << utc(2026, 11, 1, 5, 45) << utc(2026, 11, 1, 6, 30);
}

void PlannerTest::typedTimeIsTheNearestAhead()
{
    QFETCH(QByteArray, zone);
    QFETCH(QTime, typed);
    QFETCH(QDateTime, present);
    QFETCH(QDateTime, planned);
    QCOMPARE(NextInstantAtZoneTime(zoneNamed(zone), typed, present).utc, planned);
}

void PlannerTest::typedTimeTheClocksSkip_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QTime>("typed");
    QTest::addColumn<QDateTime>("present");
    QTest::addColumn<QDateTime>("planned");
    QTest::addColumn<bool>("skipped");
    QTest::addColumn<QString>("note");

    // Berlin goes from 02:00 to 03:00 at 01:00 UTC on the last Sunday of March.
    QTest::newRow("02:30 in Berlin on the Sunday of the change") << QByteArray("Europe/Berlin") << QTime(2, 30)
        << utc(2026, 3, 28, 22) << utc(2026, 3, 29, 1) << true
        << "No 02:30 in that zone on Sun 29 Mar: the clocks jump from 02:00 to 03:00";
    QTest::newRow("02:59, the last minute skipped") << QByteArray("Europe/Berlin") << QTime(2, 59)
        << utc(2026, 3, 28, 22) << utc(2026, 3, 29, 1) << true
        << "No 02:59 in that zone on Sun 29 Mar: the clocks jump from 02:00 to 03:00";
    QTest::newRow("02:00 itself is skipped") << QByteArray("Europe/Berlin") << QTime(2, 0)
        << utc(2026, 3, 28, 22) << utc(2026, 3, 29, 1) << true
        << "No 02:00 in that zone on Sun 29 Mar: the clocks jump from 02:00 to 03:00";
    QTest::newRow("03:00 is the jump's own reading, not skipped") << QByteArray("Europe/Berlin") << QTime(3, 0)
        << utc(2026, 3, 28, 22) << utc(2026, 3, 29, 1) << false << "";
    QTest::newRow("01:59 just before it") << QByteArray("Europe/Berlin") << QTime(1, 59)
        << utc(2026, 3, 28, 22) << utc(2026, 3, 29, 0, 59) << false << "";
    QTest::newRow("02:30 in Berlin a day later exists") << QByteArray("Europe/Berlin") << QTime(2, 30)
        << utc(2026, 3, 29, 2) << utc(2026, 3, 30, 0, 30) << false << "";
    QTest::newRow("02:30 in New York on its Sunday") << QByteArray("America/New_York") << QTime(2, 30)
        << utc(2027, 3, 13, 20) << utc(2027, 3, 14, 7) << true
        << "No 02:30 in that zone on Sun 14 Mar: the clocks jump from 02:00 to 03:00";
    QTest::newRow("Lord Howe skips half an hour") << QByteArray("Australia/Lord_Howe") << QTime(2, 15)
        << utc(2026, 10, 3, 12) << utc(2026, 10, 3, 15, 30) << true
        << "No 02:15 in that zone on Sun 4 Oct: the clocks jump from 02:00 to 02:30";
}

void PlannerTest::typedTimeTheClocksSkip()
{
    QFETCH(QByteArray, zone);
    QFETCH(QTime, typed);
    QFETCH(QDateTime, present);
    QFETCH(QDateTime, planned);
    QFETCH(bool, skipped);
    QFETCH(QString, note);
    const WallInstant instant = NextInstantAtZoneTime(zoneNamed(zone), typed, present);
    QCOMPARE(instant.utc, planned);
    QCOMPARE(instant.skipped, skipped);
    if (skipped)
        QCOMPARE(SkippedTimeNote(instant, false, true), note);
}

void PlannerTest::dayStepKeepsTheWallClock_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("present");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QDateTime>("planned");
    QTest::addColumn<QDateTime>("localWall");
    QTest::addColumn<bool>("skipped");

    const QByteArray berlin("Europe/Berlin");
    // Thursday 25 March 2027, 10:00 in Berlin; summer time starts on Sunday the 28th.
    QTest::newRow("spring: Thursday 10:00 to Sunday 10:00, 71 hours") << berlin << utc(2027, 3, 25, 9) << 3 << 0
        << utc(2027, 3, 28, 8) << wall(2027, 3, 28, 10) << false;
    QTest::newRow("spring, back: Sunday to Thursday") << berlin << utc(2027, 3, 28, 8) << -3 << 0
        << utc(2027, 3, 25, 9) << wall(2027, 3, 25, 10) << false;
    QTest::newRow("spring, with hours on top") << berlin << utc(2027, 3, 25, 9) << 3 << 135
        << utc(2027, 3, 28, 10, 15) << wall(2027, 3, 28, 12, 15) << false;
    // Thursday 28 October 2027, 10:00 in Berlin; winter time returns on Sunday the 31st.
    QTest::newRow("autumn: Thursday 10:00 to Sunday 10:00, 73 hours") << berlin << utc(2027, 10, 28, 8) << 3 << 0
        << utc(2027, 10, 31, 9) << wall(2027, 10, 31, 10) << false;
    QTest::newRow("autumn, back a week") << berlin << utc(2027, 11, 4, 9) << -7 << 0
        << utc(2027, 10, 28, 8) << wall(2027, 10, 28, 10) << false;
    QTest::newRow("autumn: 02:30, read twice that Sunday, the first") << berlin << utc(2027, 10, 28, 0, 30) << 3 << 0
        << utc(2027, 10, 31, 0, 30) << wall(2027, 10, 31, 2, 30) << false;
    QTest::newRow("spring: 02:30 does not exist, the jump") << berlin << utc(2027, 3, 25, 1, 30) << 3 << 0
        << utc(2027, 3, 28, 1) << wall(2027, 3, 28, 3) << true;
    QTest::newRow("spring: 02:30 and an hour on, from the jump") << berlin << utc(2027, 3, 25, 1, 30) << 3 << 60
        << utc(2027, 3, 28, 2) << wall(2027, 3, 28, 4) << false;
    QTest::newRow("to the nearest step") << berlin << utc(2027, 3, 25, 9, 7, 40) << 3 << 0
        << utc(2027, 3, 28, 8, 15) << wall(2027, 3, 28, 10, 15) << false;
    QTest::newRow("no days: minutes only") << berlin << utc(2027, 3, 28, 0, 30) << 0 << 60
        << utc(2027, 3, 28, 1, 30) << wall(2027, 3, 28, 3, 30) << false;
    QTest::newRow("New York: Thursday to Sunday") << QByteArray("America/New_York") << utc(2027, 3, 11, 15) << 3 << 0
        << utc(2027, 3, 14, 14) << wall(2027, 3, 14, 10) << false;
}

void PlannerTest::dayStepKeepsTheWallClock()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, present);
    QFETCH(int, days);
    QFETCH(int, minutes);
    QFETCH(QDateTime, planned);
    QFETCH(QDateTime, localWall);
    QFETCH(bool, skipped);
    const OffsetRule local = OffsetRuleOf(QTimeZone(zone));
    const WallInstant instant = PlannedInstant(present, days, minutes, local);
    QCOMPARE(instant.utc, planned);
    QCOMPARE(WallClockAt(instant.utc, local(instant.utc.toMSecsSinceEpoch())), localWall);
    QCOMPARE(instant.skipped, skipped);
    if (skipped)
        QCOMPARE(SkippedTimeNote(instant, true, false),
                 QStringLiteral("No 2:30am locally on Sun 28 Mar: the clocks jump from 2:00am to 3:00am"));
}

void PlannerTest::controlsFollowThePlan_data()
{
    QTest::addColumn<QDateTime>("planned");
    QTest::addColumn<QDateTime>("present");
    QTest::addColumn<int>("daysBefore");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("minutes");

    // Berlin; the present on Thursday 25 March 2027, 10:00.
    const QDateTime thursday = utc(2027, 3, 25, 9);
    QTest::newRow("the plan just set") << utc(2027, 3, 25, 11, 15) << thursday << 0 << 0 << 135;
    QTest::newRow("the present not on a step") << utc(2027, 3, 25, 14) << utc(2027, 3, 25, 9, 2, 10) << 0 << 0 << 300;
    QTest::newRow("twenty-five minutes later, passed") << utc(2027, 3, 25, 9, 15) << utc(2027, 3, 25, 9, 25) << 0 << 0 << -15;
    QTest::newRow("three calendar days across the change") << utc(2027, 3, 28, 8) << thursday << 3 << 3 << 0;
    QTest::newRow("days kept, the slider back an hour") << utc(2027, 3, 28, 7) << thursday << 3 << 3 << -60;
    QTest::newRow("beyond the slider: days taken") << utc(2027, 3, 28, 8) << thursday << 0 << 2 << 1380;
    QTest::newRow("a typed time a day ahead") << utc(2027, 3, 26, 9) << utc(2027, 3, 25, 9, 2, 10) << 0 << 0 << 1440;
    QTest::newRow("days no longer true: fewer") << utc(2027, 3, 26, 9) << utc(2027, 3, 25, 9) << 5 << 2 << -1440;
}

void PlannerTest::controlsFollowThePlan()
{
    QFETCH(QDateTime, planned);
    QFETCH(QDateTime, present);
    QFETCH(int, daysBefore);
    QFETCH(int, days);
    QFETCH(int, minutes);
    const OffsetRule berlin = OffsetRuleOf(QTimeZone("Europe/Berlin"));
    const PlanOffset offset = PlanOffsetOf(planned, present, daysBefore, berlin, 1440, 366);
    QCOMPARE(offset, (PlanOffset{days, minutes}));
    // Read back, the controls plan the same instant.
    if (present.time().second() == 0 && present.time().minute() % 15 == 0)
        QCOMPARE(PlannedInstant(present, offset.days, offset.minutes, berlin).utc, planned);
}

void PlannerTest::workingHours_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("working");

    // New York's offices open at 09:00 by its clock before and after its spring change: the
    // same UTC hour is outside the week before and inside the week after.
    QTest::newRow("New York, Friday 08:30 before its change") << QByteArray("America/New_York")
        << utc(2026, 3, 6, 13, 30) << 9 << 17 << false;
    QTest::newRow("New York, Monday 09:30 after its change") << QByteArray("America/New_York")
        << utc(2026, 3, 9, 13, 30) << 9 << 17 << true;
    QTest::newRow("New York, Monday 16:59") << QByteArray("America/New_York")
        << utc(2026, 3, 9, 20, 59) << 9 << 17 << true;
    QTest::newRow("New York, Monday 17:00 is closing time") << QByteArray("America/New_York")
        << utc(2026, 3, 9, 21, 0) << 9 << 17 << false;
    QTest::newRow("Kathmandu, Monday 08:45") << QByteArray("Asia/Kathmandu")
        << utc(2026, 12, 14, 3, 0) << 9 << 17 << false;
    QTest::newRow("Kathmandu, Monday 09:00") << QByteArray("Asia/Kathmandu")
        << utc(2026, 12, 14, 3, 15) << 9 << 17 << true;
    QTest::newRow("Tokyo, Saturday 10:00") << QByteArray("Asia/Tokyo")
        << utc(2026, 12, 19, 1) << 9 << 17 << false;
    QTest::newRow("Auckland, Monday 10:00 while UTC is still Sunday") << QByteArray("Pacific/Auckland")
        << utc(2026, 12, 20, 21) << 9 << 17 << true;
    QTest::newRow("night shift, Friday 23:00") << QByteArray("Europe/London")
        << utc(2026, 12, 18, 23) << 22 << 6 << true;
    QTest::newRow("night shift, Saturday 05:00 after Friday") << QByteArray("Europe/London")
        << utc(2026, 12, 19, 5) << 22 << 6 << true;
    QTest::newRow("night shift, Monday 05:00 after Sunday") << QByteArray("Europe/London")
        << utc(2026, 12, 21, 5) << 22 << 6 << false;
    QTest::newRow("start equal to end: never") << QByteArray("Europe/London")
        << utc(2026, 12, 16, 12) << 12 << 12 << false;
    QTest::newRow("the whole day") << QByteArray("Europe/London")
        << utc(2026, 12, 16, 0) << 0 << 24 << true;
}

void PlannerTest::workingHours()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, instant);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, working);
    const QDateTime wall = WallClockAt(instant, zoneNamed(zone).offsetAt(instant));
    QCOMPARE(IsWorkingTime(WorkingHours{start, end}, wall), working);
}

void PlannerTest::storedWorkingHours_data()
{
    QTest::addColumn<int>("storedStart");
    QTest::addColumn<int>("storedEnd");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("as stored") << 8 << 18 << 8 << 18;
    QTest::newRow("the day's ends") << 0 << 24 << 0 << 24;
    QTest::newRow("a damaged start") << -1 << 18 << 9 << 18;
    QTest::newRow("a damaged end") << 7 << 25 << 7 << 17;
}

void PlannerTest::storedWorkingHours()
{
    QFETCH(int, storedStart);
    QFETCH(int, storedEnd);
    QFETCH(int, start);
    QFETCH(int, end);
    QCOMPARE(WorkingHoursOf(storedStart, storedEnd), (WorkingHours{start, end}));
}

void PlannerTest::distanceTexts_data()
{
    QTest::addColumn<QDateTime>("planned");
    QTest::addColumn<QString>("text");

    QTest::newRow("hours and minutes") << utc(2026, 12, 15, 15, 0) << "in 5 h 30 min";
    QTest::newRow("whole hours") << utc(2026, 12, 15, 14, 30) << "in 5 h";
    QTest::newRow("minutes") << utc(2026, 12, 15, 9, 45) << "in 15 min";
    QTest::newRow("past") << utc(2026, 12, 15, 8, 45) << "45 min ago";
    QTest::newRow("a day") << utc(2026, 12, 16, 11, 30) << "in 1 day 2 h";
    QTest::newRow("days") << utc(2026, 12, 22, 9, 45) << "in 7 days 15 min";
    QTest::newRow("days past") << utc(2026, 12, 13, 9, 30) << "2 days ago";
    QTest::newRow("the present") << utc(2026, 12, 15, 9, 30, 20) << "now";
}

void PlannerTest::distanceTexts()
{
    QFETCH(QDateTime, planned);
    QFETCH(QString, text);
    QCOMPARE(DistanceText(planned, utc(2026, 12, 15, 9, 30)), text);
}

void PlannerTest::sliderWordsAgreeWithTheCaption_data()
{
    QTest::addColumn<QDateTime>("present");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("distance");

    // Planned at 10:15 UTC, a quarter hour on from 10:00.
    QTest::newRow("just planned") << utc(2026, 12, 15, 10, 0) << "+15 min" << "in 15 min";
    QTest::newRow("hours and minutes") << utc(2026, 12, 15, 8, 0) << "+2 h 15 min" << "in 2 h 15 min";
    QTest::newRow("a day and more") << utc(2026, 12, 14, 8, 0) << "+1 day 2 h 15 min" << "in 1 day 2 h 15 min";
    QTest::newRow("almost there, half a minute rounds up") << utc(2026, 12, 15, 10, 14, 30) << "+1 min" << "in 1 min";
    QTest::newRow("under half a minute: now") << utc(2026, 12, 15, 10, 15, 29) << "now" << "now";
    QTest::newRow("the moment itself") << utc(2026, 12, 15, 10, 15) << "now" << "now";
    QTest::newRow("passed by half a minute") << utc(2026, 12, 15, 10, 15, 30) << "-1 min" << "1 min ago";
    QTest::newRow("passed by ten minutes") << utc(2026, 12, 15, 10, 25) << "-10 min" << "10 min ago";
    QTest::newRow("passed by days") << utc(2026, 12, 18, 10, 15) << "-3 days" << "3 days ago";
}

void PlannerTest::sliderWordsAgreeWithTheCaption()
{
    QFETCH(QDateTime, present);
    QFETCH(QString, words);
    QFETCH(QString, distance);
    const QDateTime planned = utc(2026, 12, 15, 10, 15);
    QCOMPARE(PlanOffsetText(planned, present), words);
    QCOMPARE(DistanceText(planned, present), distance);
}

void PlannerTest::hourMarks()
{
    QStringList marks;
    for (int hours = -24; hours <= 24; hours += 6)
        marks << HourMarkText(hours, hours == -24 || hours == 24);
    QCOMPARE(marks, (QStringList{"-24 h", "-18", "-12", "-6", "0", "+6", "+12", "+18", "+24 h"}));
}

void PlannerTest::clockAndCopyTexts_data()
{
    QTest::addColumn<QDateTime>("wall");
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("display24Hour");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("copy");

    QTest::newRow("next day, 24-hour") << utc(2026, 12, 16, 0, 15) << 1 << 9 * 3600 << true
        << "Wed 00:15 +1" << "planned: Wed 16 Dec 00:15, next day, outside working hours"
        << "Office: Wed 16 Dec 2026 00:15 UTC+9";
    QTest::newRow("previous day, 12-hour") << utc(2026, 12, 14, 23, 45) << -1 << -(3 * 3600 + 1800) << false
        << "Mon 11:45pm -1" << "planned: Mon 14 Dec 11:45pm, previous day, outside working hours"
        << "Office: Mon 14 Dec 2026 11:45pm UTC-3:30";
    QTest::newRow("same day at noon, 12-hour") << utc(2026, 12, 15, 12, 0) << 0 << 0 << false
        << "Tue 12:00pm" << "planned: Tue 15 Dec 12:00pm, outside working hours"
        << "Office: Tue 15 Dec 2026 12:00pm UTC+0";
    QTest::newRow("a quarter-hour zone") << utc(2026, 12, 15, 9, 0) << 0 << 5 * 3600 + 45 * 60 << true
        << "Tue 09:00" << "planned: Tue 15 Dec 09:00, outside working hours"
        << "Office: Tue 15 Dec 2026 09:00 UTC+5:45";
}

void PlannerTest::clockAndCopyTexts()
{
    QFETCH(QDateTime, wall);
    QFETCH(int, mark);
    QFETCH(int, offset);
    QFETCH(bool, display24Hour);
    QFETCH(QString, clock);
    QFETCH(QString, description);
    QFETCH(QString, copy);
    QCOMPARE(PlannedClockText(wall, mark, display24Hour), clock);
    QCOMPARE(PlannedClockDescription(wall, mark, false, display24Hour), description);
    QCOMPARE(CopyLine(QStringLiteral("Office"), wall, offset, display24Hour), copy);
}

void PlannerTest::captionAcrossTheLocalChange()
{
    // From London on Friday 27 March 2026, 09:30 GMT, planned two days on: the PC's own clock
    // has gone to summer time by then, and the caption says what it will read.
    const QDateTime present = utc(2026, 3, 27, 9, 30);
    const QDateTime planned = PlannedInstant(present, 2 * 1440);
    const PlanZone london = zoneNamed("Europe/London");
    const QDateTime local = WallClockAt(planned, london.offsetAt(planned));
    QCOMPARE(PlanCaption(local, planned, present, true),
             QStringLiteral("Planned: Sun 29 Mar 10:30 local, in 2 days"));
    QCOMPARE(PlanCaption(WallClockAt(utc(2026, 12, 15, 15), 0), utc(2026, 12, 15, 15),
                         utc(2026, 12, 15, 9, 30), false),
             QStringLiteral("Planned: Tue 15 Dec 3:00pm local, in 5 h 30 min"));
}

QTEST_GUILESS_MAIN(PlannerTest)
#include "tst_planner.moc"
