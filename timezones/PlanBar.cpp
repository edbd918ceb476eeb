#include "timezones/PlanBar.h"

#include "base/TimeSource.h"
#include "timezones/PlanTexts.h"
#include "timezones/PlannedMoment.h"
#include "widgets/Hint.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>

TPlanBar::TPlanBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlanBar"));

    PlanTime = new QSlider(Qt::Horizontal, this);
    PlanTime->setObjectName(QStringLiteral("PlanTime"));
    PlanTime->setAccessibleName(QStringLiteral("Plan time"));
    PlanTime->setRange(-SliderMinutes, SliderMinutes);
    PlanTime->setSingleStep(PlanStepMinutes);
    PlanTime->setPageStep(60);
    PlanTime->setTickInterval(6 * 60);
    PlanTime->setTickPosition(QSlider::TicksBelow);
    PlanTime->setGeometry(0, 0, 146, 22);
    SetHint(PlanTime, QStringLiteral("Minutes from now to show in the zone clocks; Esc returns to now"));

    PlanDays = new QSpinBox(this);
    PlanDays->setObjectName(QStringLiteral("PlanDays"));
    PlanDays->setAccessibleName(QStringLiteral("Plan days"));
    PlanDays->setRange(-MaxDays, MaxDays);
    PlanDays->setSuffix(QStringLiteral(" d"));
    PlanDays->setGeometry(150, 0, 62, 22);
    SetHint(PlanDays, QStringLiteral("Days from now to show in the zone clocks"));

    PlanNow = new QPushButton(QStringLiteral("Now"), this);
    PlanNow->setObjectName(QStringLiteral("PlanNow"));
    PlanNow->setGeometry(216, 0, 50, 22);
    SetHint(PlanNow, QStringLiteral("Show the present in the zone clocks"));

    PlanCopy = new QPushButton(QStringLiteral("Copy"), this);
    PlanCopy->setObjectName(QStringLiteral("PlanCopy"));
    PlanCopy->setGeometry(270, 0, 50, 22);
    SetHint(PlanCopy, QStringLiteral("Copy the time shown in every zone clock"));

    // The caption is the page's, under the whole row, which its longest texts need; the page
    // places it.
    PlanCaption = new QLabel(parent ? parent : this);
    PlanCaption->setObjectName(QStringLiteral("PlanCaption"));

    connect(PlanTime, &QSlider::valueChanged, this, &TPlanBar::offsetMoved);
    connect(PlanDays, &QSpinBox::valueChanged, this, &TPlanBar::offsetMoved);
    connect(PlanNow, &QPushButton::clicked, this, &TPlanBar::ReturnToPresent);
    connect(PlanCopy, &QPushButton::clicked, this, &TPlanBar::copyRequested);
    setFixedSize(320, 22);
}

void TPlanBar::offsetMoved()
{
    const qint64 minutes = qint64(PlanDays->value()) * 24 * 60 + PlanTime->value();
    if (minutes == 0 || !m_clock) {
        setPlan(std::nullopt);
        return;
    }
    setPlan(PlannedInstant(m_clock->utcNow(), minutes));
}

void TPlanBar::PlanInstant(const QDateTime &instantUtc)
{
    if (!m_clock)
        return;
    // The controls show how far it is, to the nearest step within a day and whole days.
    const qint64 minutes = m_clock->utcNow().secsTo(instantUtc) / 60;
    const qint64 days = std::clamp<qint64>(minutes / (24 * 60), -MaxDays, MaxDays);
    setControls(int(days), int(std::clamp<qint64>(minutes - days * 24 * 60, -SliderMinutes, SliderMinutes)));
    setPlan(instantUtc);
}

void TPlanBar::ReturnToPresent()
{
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
    emit planChanged();
}

void TPlanBar::Tick(const QDateTime &presentUtc, bool display24Hour)
{
    if (display24Hour != m_display24Hour) {
        m_display24Hour = display24Hour;
        if (m_planned)
            emit planChanged(); // the clocks' time form follows too
    }
    writeCaption(presentUtc);
}

void TPlanBar::writeCaption(const QDateTime &presentUtc)
{
    QString text;
    if (m_planned)
        text = ::PlanCaption(m_plannedLocal, *m_planned, presentUtc, m_display24Hour);
    if (PlanCaption->text() != text) // the same text each second costs nothing
        PlanCaption->setText(text);
}
