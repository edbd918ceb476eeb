#include "timezones/PlanBar.h"

#include "base/TimeSource.h"
#include "timezones/PlanHourMarks.h"
#include "timezones/PlanTexts.h"
#include "timezones/PlannedMoment.h"
#include "widgets/Hint.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>

namespace {
// The bar's two rows: the day step, "Now" and "Copy" beside what the page puts at the left of
// the first, the slider across the second with its hours written under its ticks.
constexpr int rowHeight = 22;
constexpr int secondRow = rowHeight + 4;
constexpr int hoursHeight = 12;
constexpr int barWidth = 517;
constexpr int sliderLeft = 74;
constexpr int sliderWidth = 300;
constexpr int hourMarksMargin = 20; // room for the end marks to lean out beyond the slider

QLabel *labelFor(QWidget *control, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(control); // announced with the control, and its mnemonic moves there
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
} // namespace

TPlanBar::TPlanBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlanBar"));

    // Made in reading order, which is also the keys' order: the first row, then the slider.
    PlanDays = new QSpinBox(this);
    PlanDays->setObjectName(QStringLiteral("PlanDays"));
    PlanDays->setAccessibleName(QStringLiteral("Plan days"));
    PlanDays->setRange(-MaxDays, MaxDays);
    PlanDays->setSuffix(QStringLiteral(" d"));
    PlanDays->setGeometry(barWidth - 170, 0, 62, rowHeight);
    SetHint(PlanDays, QStringLiteral("Calendar days from today to show in the zone clocks, at "
                                     "the same local time of day"));
    PlanDaysLabel = labelFor(PlanDays, QStringLiteral("Plan &days:"), this);
    PlanDaysLabel->setObjectName(QStringLiteral("PlanDaysLabel"));
    PlanDaysLabel->setGeometry(FirstRowRoom, 0, PlanDays->x() - 4 - FirstRowRoom, rowHeight);

    PlanNow = new QPushButton(QStringLiteral("Now"), this);
    PlanNow->setObjectName(QStringLiteral("PlanNow"));
    PlanNow->setGeometry(barWidth - 104, 0, 50, rowHeight);
    SetHint(PlanNow, QStringLiteral("Show the present in the zone clocks"));

    PlanCopy = new QPushButton(QStringLiteral("Copy"), this);
    PlanCopy->setObjectName(QStringLiteral("PlanCopy"));
    PlanCopy->setGeometry(barWidth - 50, 0, 50, rowHeight);
    SetHint(PlanCopy, QStringLiteral("Copy the time shown in every zone clock"));

    PlanTime = new QSlider(Qt::Horizontal, this);
    PlanTime->setObjectName(QStringLiteral("PlanTime"));
    PlanTime->setAccessibleName(QStringLiteral("Plan time"));
    PlanTime->setRange(-SliderMinutes, SliderMinutes);
    PlanTime->setSingleStep(PlanStepMinutes);
    PlanTime->setPageStep(60);
    PlanTime->setTickInterval(6 * 60);
    PlanTime->setTickPosition(QSlider::TicksBelow);
    PlanTime->setGeometry(sliderLeft, secondRow, sliderWidth, rowHeight);
    SetHint(PlanTime, QStringLiteral("Minutes from now to show in the zone clocks; Esc returns to now"));
    PlanTimeLabel = labelFor(PlanTime, QStringLiteral("Plan &time:"), this);
    PlanTimeLabel->setObjectName(QStringLiteral("PlanTimeLabel"));
    PlanTimeLabel->setGeometry(0, secondRow, sliderLeft - 4, rowHeight);
    PlanTimeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); // in line with the check box

    PlanWords = new QLabel(QStringLiteral("now"), this);
    PlanWords->setObjectName(QStringLiteral("PlanWords"));
    const int offsetLeft = sliderLeft + sliderWidth + 6;
    PlanWords->setGeometry(offsetLeft, secondRow, barWidth - offsetLeft, rowHeight);
    PlanWords->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    PlanHours = new TPlanHourMarks(PlanTime, this);
    PlanHours->setGeometry(sliderLeft - hourMarksMargin, secondRow + rowHeight,
                           sliderWidth + 2 * hourMarksMargin, hoursHeight);

    // The caption is the page's, under the whole bar, which its longest texts need; the page
    // places it.
    PlanCaption = new QLabel(parent ? parent : this);
    PlanCaption->setObjectName(QStringLiteral("PlanCaption"));
    PlanCaption->setTextFormat(Qt::PlainText);
    PlanCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(PlanTime, &QSlider::valueChanged, this, &TPlanBar::offsetMoved);
    connect(PlanDays, &QSpinBox::valueChanged, this, &TPlanBar::offsetMoved);
    connect(PlanNow, &QPushButton::clicked, this, &TPlanBar::ReturnToPresent);
    connect(PlanCopy, &QPushButton::clicked, this, &TPlanBar::copyRequested);
    setFixedSize(barWidth, secondRow + rowHeight + hoursHeight);
}

void TPlanBar::offsetMoved()
{
    m_skipped.reset();
    if ((PlanDays->value() == 0 && PlanTime->value() == 0) || !m_clock) {
        setPlan(std::nullopt);
        return;
    }
    const WallInstant planned = PlannedInstant(m_clock->utcNow(), PlanDays->value(),
                                               PlanTime->value(), OffsetRuleOf(m_localZone));
    if (planned.skipped) {
        m_skipped = planned;
        m_skippedLocal = true;
    }
    setPlan(planned.utc, true);
}

void TPlanBar::PlanInstant(const WallInstant &instant)
{
    if (!m_clock)
        return;
    // The controls show how far it is: whole days while it is more than the slider reaches,
    // the rest to the nearest step.
    const PlanOffset offset = PlanOffsetOf(instant.utc, m_clock->utcNow(), 0,
                                           OffsetRuleOf(m_localZone), SliderMinutes, MaxDays);
    setControls(offset.days, offset.minutes);
    m_skipped.reset();
    if (instant.skipped) {
        m_skipped = instant;
        m_skippedLocal = false;
    }
    setPlan(instant.utc, true);
}

void TPlanBar::ReturnToPresent()
{
    m_skipped.reset();
    setControls(0, 0);
    setPlan(std::nullopt);
}

void TPlanBar::setControls(int days, int minutes)
{
    const QSignalBlocker blockDays(PlanDays);
    const QSignalBlocker blockTime(PlanTime);
    PlanDays->setValue(days);
    PlanTime->setValue(minutes);
}

void TPlanBar::SetLocalZone(const QTimeZone &zone)
{
    m_localZone = zone;
    if (m_planned)
        setPlan(m_planned, true);
}

void TPlanBar::setPlan(std::optional<QDateTime> planned, bool again)
{
    if (planned == m_planned && !again)
        return;
    m_planned = std::move(planned);
    if (m_planned) {
        const int local = m_localZone.isValid() ? m_localZone.offsetFromUtc(*m_planned) : 0;
        m_plannedLocal = WallClockAt(*m_planned, local);
    }
    if (m_clock)
        writeCaption(m_clock->utcNow());
    else
        PlanWords->setText(QStringLiteral("now"));
    emit planChanged();
}

void TPlanBar::Tick(const QDateTime &presentUtc, bool display24Hour)
{
    if (display24Hour != m_display24Hour) {
        m_display24Hour = display24Hour;
        if (m_planned)
            emit planChanged(); // the clocks' time form follows too
    }
    followPlan(presentUtc);
    writeCaption(presentUtc);
}

void TPlanBar::followPlan(const QDateTime &presentUtc)
{
    // A plan is a fixed instant, so with the present moving on the controls move back
    // towards it and past it, keeping the days the user chose while the slider reaches. The
    // slider held by the mouse is the user's until let go.
    if (!m_planned || PlanTime->isSliderDown())
        return;
    const PlanOffset offset = PlanOffsetOf(*m_planned, presentUtc, PlanDays->value(),
                                           OffsetRuleOf(m_localZone), SliderMinutes, MaxDays);
    if (offset != PlanOffset{PlanDays->value(), PlanTime->value()})
        setControls(offset.days, offset.minutes);
}

void TPlanBar::writeCaption(const QDateTime &presentUtc)
{
    // The words by the slider and the caption's distance come from the same two instants.
    QString text;
    QString words = QStringLiteral("now");
    if (m_planned) {
        text = ::PlanCaption(m_plannedLocal, *m_planned, presentUtc, m_display24Hour);
        if (m_skipped)
            text += QLatin1Char('\n') + SkippedTimeNote(*m_skipped, m_skippedLocal, m_display24Hour);
        words = PlanOffsetText(*m_planned, presentUtc);
    }
    if (PlanCaption->text() != text) // the same text each second costs nothing
        PlanCaption->setText(text);
    if (PlanWords->text() != words)
        PlanWords->setText(words);
}
