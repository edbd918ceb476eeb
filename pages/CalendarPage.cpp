#include "pages/CalendarPage.h"

#include "pages/CalendarAccessible.h"
#include "pages/CalendarGrid.h"
#include "pages/MonthNames.h"
#include "widgets/ClassicColours.h"
#include "widgets/Fonts.h"
#include "widgets/GroupFrame.h"
#include "widgets/Hint.h"

#include <QVBoxLayout>

TCalendarPage::TCalendarPage(QDate today, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LocalTime"));
    InstallCalendarAccessibility();

    DateGroup = new QGroupBox(QStringLiteral("Date"), this);
    DateGroup->setObjectName(QStringLiteral("DateGroup"));
    SetHint(DateGroup, QStringLiteral("The current date"));
    IndentGroupTitle(DateGroup);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(DateGroup);

    Month = new QLabel(QStringLiteral("Month"), DateGroup);
    Month->setObjectName(QStringLiteral("Month"));
    Month->setFixedHeight(36);
    Month->setAlignment(Qt::AlignCenter);
    Month->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Month->setFont(ArialFont(27, true));
    SetClassicColours(Month, ClassicColours::Navy);

    Cal = new TCCalendar(today, DateGroup);
    Cal->setObjectName(QStringLiteral("Cal"));
    ReportCalendarChanges(Cal);
    Cal->setFont(ArialFont(13, true));
    // Navy on the white of a grid, lines in the button face, today in the selection colour.
    SetClassicColours(Cal, ClassicColours::Navy, ClassicColours::Window);
    QPalette grid = Cal->palette();
    grid.setColor(QPalette::Button, ClassicColours::ButtonFace);
    grid.setColor(QPalette::Highlight, ClassicColours::Highlight);
    grid.setColor(QPalette::HighlightedText, ClassicColours::HighlightedText);
    Cal->setPalette(grid);

    auto *layout = new QVBoxLayout(DateGroup);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(Month);
    layout->addWidget(Cal, 1);
    setFocusProxy(Cal);
}

int TCalendarPage::SetCurrentMonth()
{
    ShowMonth(Cal->date());
    return Cal->date().month();
}

void TCalendarPage::ShowMonth(QDate date)
{
    Month->setText(MonthName(date.month()));
    // The caption shows no year; it is heard with one, as the header of the days below.
    Month->setAccessibleName(MonthName(date.month()) + u' ' + QString::number(date.year()));
}

void TCalendarPage::SetCalendarDate(WallTime now)
{
    const QDate date = now.date();
    const bool newMonth = date.year() != Cal->date().year() || date.month() != Cal->date().month();
    Cal->setDate(date);
    if (newMonth)
        ShowMonth(date);
}
