#pragma once

#include "pages/Countdown.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

struct Settings;

// The "Y2K" page: what remains until 1 January 2000, in two large labels, and a note read
// from "y2k.txt".
class TCountdownPage : public QWidget
{
    Q_OBJECT
public:
    explicit TCountdownPage(QWidget *parent = nullptr);

    QLabel *Label8 = nullptr;
    QLabel *Y2KMonthCountDown = nullptr;
    QLabel *Y2KCountDown = nullptr;
    QPlainTextEdit *y2knote = nullptr;

    // The two halves of a tick: the fields early, from the tick's local time, and the texts
    // late, with the other displays. Both run whichever page is shown.
    const CountdownFields &ComputeCountdown(QDate date, QTime time);
    void WriteCountdownTexts();

    // Replaces the note with the lines of "y2k.txt"; fails as the file does.
    void LoadSideText();

    // The displays whose colour the user may choose.
    QList<QWidget *> ColorDisplays() const { return {Y2KMonthCountDown, Y2KCountDown}; }

    // The two labels' colours.
    void LoadSettings(const Settings &stored);
    void SaveSettings(Settings &current) const;

private:
    CountdownFields m_fields{};
};
