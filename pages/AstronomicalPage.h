#pragma once

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>

// The "Astronomical" page: the UTC time of day above three sub-pages: the moon with its
// phase picture and notes, the sun with notes and two eclipse maps, and the meteor showers
// with a tab for each major one.
class TAstronomicalPage : public QWidget
{
    Q_OBJECT
public:
    explicit TAstronomicalPage(QWidget *parent = nullptr);

    QLabel *Label9 = nullptr;
    QLabel *UTC = nullptr;
    QTabWidget *AstroPages = nullptr;

    QWidget *LunarPage = nullptr;
    QGroupBox *Lunar = nullptr;
    QLabel *MoonPhase = nullptr;
    QPlainTextEdit *LunarMemo = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *StaticText1 = nullptr;

    QWidget *Solar = nullptr;
    QGroupBox *SolarGroup = nullptr;
    QLabel *Image1 = nullptr;
    QPlainTextEdit *SolarMemo = nullptr;
    QPushButton *EclipseMap = nullptr;
    QPushButton *PartialEclipseMap = nullptr;

    QWidget *MeteorShowers = nullptr;
    QGroupBox *Meteoric = nullptr;
    QPlainTextEdit *MeteorMemo = nullptr;
    QTabWidget *MeteorPages = nullptr;

    // The UTC time of day, rewritten every tick.
    void ShowUtc(const QString &text) { UTC->setText(text); }

    // Names the next eclipse of the Moon in the "Next eclipse" box. Called each tick; the
    // caption is worked out again only when the present leaves the span it holds for, so a
    // tick costs two comparisons.
    void ShowNextEclipse(const QDateTime &utcNow);

    // Shows the moon picture for an instant, given as the Time Protocol's seconds since 1900.
    // A picture that cannot be opened fails ("Cannot open file MOON3.bmp") and the picture
    // shown stays.
    void ShowMoonPhase(quint32 secondsSince1900);

    // Brings forward the tab of the next meteor shower due in `month` (1..12).
    void SelectMeteorTab(int month);

    // Replaces the lunar, solar and meteor notes with "moon.txt", "sun.txt" and "Meteor.txt",
    // in that order. A file that cannot be read ends the loading there.
    void LoadSideTexts();

public slots:
    void EclipseMapClick();
    void PartialEclipseMapClick();

private:
    void BuildLunarPage();
    void BuildSolarPage();
    void BuildMeteorPage();

    // The span of instants (UTC seconds since 1970) the shown caption holds for; empty until
    // the first tick.
    qint64 m_eclipseShownFrom = 1;
    qint64 m_eclipseShownUntil = 0;
};
