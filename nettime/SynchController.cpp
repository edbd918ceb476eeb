#include "nettime/SynchController.h"

#include "base/ClockSetter.h"
#include "base/Settings.h"
#include "base/TimeSource.h"
#include "nettime/NetworkTimePage.h"
#include "nettime/ServerListBox.h"
#include "nettime/SynchTexts.h"
#include "nettime/SynchWorker.h"
#include "widgets/Messages.h"

#include <utility>

SynchController::SynchController(TNetworkTimePage &page, const TimeSource &clock,
                                 ClockSetter *clockSetter, quint16 port, QObject *parent)
    : QObject(parent), m_page(page), m_clock(clock), m_clockSetter(clockSetter), m_port(port)
{
}

SynchController::~SynchController() = default;

void SynchController::Start(SynchOrigin origin)
{
    if (!m_worker) {
        m_worker = new SynchWorker(m_clock, m_clockSetter, m_port, {}, this);
        connect(m_worker, &SynchWorker::status, this, &SynchController::status);
        connect(m_worker, &SynchWorker::trayAnimation, this, &SynchController::trayAnimation);
        connect(m_worker, &SynchWorker::selectHost, &m_page, &TNetworkTimePage::SelectHost);
        connect(m_worker, &SynchWorker::succeeded, this, &SynchController::Succeeded);
        connect(m_worker, &SynchWorker::ended, this, &SynchController::Ended);
        connect(m_page.SetPCClock, &QCheckBox::toggled, m_worker, &SynchWorker::setSetPCClock);
    }
    // One exchange at a time: a click or a trigger while one runs leaves it to finish.
    if (IsRunning())
        return;
    if (!m_worker->start(ServerListEntries(m_page.HostList), m_page.HostList->currentIndex(),
                         m_page.SetPCClock->isChecked(), origin))
        Ended();
}

bool SynchController::IsRunning() const
{
    return m_asking || (m_worker && m_worker->isRunning());
}

void SynchController::Succeeded(const QString &hostName, const TimeReading &reading, ClockStep step)
{
    AddDriftSample(Drift, reading.error);
    const SynchResultTexts texts = MakeSynchResultTexts(hostName, reading, Drift.AvgTimeErr);
    m_page.ShowResults(texts);
    QString status = texts.status;
    if (step == ClockStep::Skip)
        status = LargeStepSkippedText(hostName, reading);
    else if (step == ClockStep::Ask && !ConfirmLargeStep(hostName, reading))
        status = LargeStepDeclinedText(hostName, reading);
    emit succeeded(reading.serverSince1900, status);
    if (std::exchange(m_endWaiting, false))
        Ended();
}

bool SynchController::ConfirmLargeStep(const QString &hostName, const TimeReading &reading)
{
    m_asking = true;
    const quint32 asked = m_clock.tickCount();
    const bool agreed =
        AskUser({LargeStepQuestionText(hostName, reading), QStringLiteral("Meridane"),
                 UserMessage::Kind::Question, QStringLiteral("Set the Clock"),
                 QStringLiteral("Leave the Clock")});
    m_asking = false;
    if (agreed && m_clockSetter) {
        // The server's time has gone on while the question was open; whole seconds, as
        // with the latency.
        const quint32 openMs = m_clock.tickCount() - asked;
        m_clockSetter->setClock(reading.correctTime + openMs / 1000u);
    }
    return agreed;
}

void SynchController::Ended()
{
    if (m_asking) {
        m_endWaiting = true;
        return;
    }
    m_page.StopBusyAnimation();
    emit trayAnimation(false);
    emit ended();
}

void SynchController::LoadSettings(const Settings &stored)
{
    Drift.AvgTimeErr = stored.AvgTimeErr;
    Drift.NumberOfHits = stored.NumberOfHits;
}

void SynchController::SaveSettings(Settings &current) const
{
    current.AvgTimeErr = Drift.AvgTimeErr;
    current.NumberOfHits = Drift.NumberOfHits;
}
