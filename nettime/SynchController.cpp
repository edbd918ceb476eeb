#include "nettime/SynchController.h"

#include "base/ClockSetter.h"
#include "base/Settings.h"
#include "base/TimeSource.h"
#include "nettime/ExchangeTexts.h"
#include "nettime/NetworkTimePage.h"
#include "nettime/ServerListBox.h"
#include "nettime/SynchWorker.h"
#include "widgets/Messages.h"

#include <utility>

SynchController::SynchController(TNetworkTimePage &page, const TimeSource &clock,
                                 ClockSetter *clockSetter, ServerPorts ports, QObject *parent)
    : QObject(parent), m_page(page), m_clock(clock), m_clockSetter(clockSetter),
      m_worker(new SynchWorker(clock, clockSetter, ports, {}, this))
{
    connect(m_worker, &SynchWorker::status, this, &SynchController::status);
    connect(m_worker, &SynchWorker::begun, this, &SynchController::Begun);
    connect(m_worker, &SynchWorker::selectHost, &m_page, &TNetworkTimePage::SelectHost);
    connect(m_worker, &SynchWorker::succeeded, this, &SynchController::Succeeded);
    connect(m_worker, &SynchWorker::ended, this, &SynchController::Ended);
    connect(m_worker, &SynchWorker::failure, &m_page, &TNetworkTimePage::ShowFailure);
    connect(m_worker, &SynchWorker::timeService, &m_page, &TNetworkTimePage::ShowTimeService);
    connect(m_page.SetPCClock, &QCheckBox::toggled, m_worker, &SynchWorker::setSetPCClock);
}

SynchController::~SynchController() = default;

bool SynchController::Start(SynchOrigin origin)
{
    // One exchange at a time: a click or a trigger while one runs leaves it to finish.
    if (m_running)
        return false;
    m_running = true;
    m_succeeded = false;
    m_page.StartBusyAnimation();
    const SynchRequest request{ServerListServers(m_page.HostList),
                               m_page.HostList->currentIndex(), origin};
    if (!m_worker->start(request, m_page.SetPCClock->isChecked()))
        Ended();
    return true;
}

void SynchController::Begun()
{
    emit trayAnimation(true);
}

void SynchController::Succeeded(const QString &hostName, const TimeReading &reading, ClockStep step)
{
    AddDriftSampleMs(Drift, reading.errorMs);
    const SynchResultTexts texts = MakeSynchResultTexts(hostName, reading, Drift.AvgTimeErr);
    m_page.ShowResults(texts);
    m_succeeded = true;
    m_lastResults = reading.correctTime;
    QString status = texts.status;
    switch (step) {
    case ClockStep::Leave:
    case ClockStep::Set:
        break;
    case ClockStep::Skip:
        status = LargeStepSkippedText(hostName, reading);
        break;
    case ClockStep::Ask:
        if (!ConfirmStep(LargeStepQuestionText(hostName, reading), reading))
            status = LargeStepDeclinedText(hostName, reading);
        break;
    case ClockStep::MeasureOnly:
        status = ServiceStepSkippedText(hostName, reading);
        break;
    case ClockStep::AskBesideService:
        if (!ConfirmStep(ServiceStepQuestionText(hostName, reading), reading))
            status = ServiceStepDeclinedText(hostName, reading);
        break;
    }
    emit succeeded(reading.serverSince1900, status);
    if (std::exchange(m_endWaiting, false))
        Ended();
}

bool SynchController::ConfirmStep(const QString &question, const TimeReading &reading)
{
    m_asking = true;
    const quint32 asked = m_clock.tickCount();
    const bool agreed =
        AskUser({question, QStringLiteral("Meridane"), UserMessage::Kind::Question,
                 QStringLiteral("Set the Clock"), QStringLiteral("Leave the Clock")});
    m_asking = false;
    // The server's time has gone on while the question was open, as finely as the
    // reading knows it.
    if (agreed && m_clockSetter)
        m_clockSetter->setClockMs(TrueTimeAfterMs(reading, m_clock.tickCount() - asked));
    return agreed;
}

void SynchController::Ended()
{
    if (m_asking) {
        m_endWaiting = true;
        return;
    }
    m_page.StopBusyAnimation();
    // Results still on the page are not this exchange's: they are shown as earlier ones.
    if (!m_succeeded && m_lastResults)
        m_page.ShowResultsAsEarlier(EarlierResultsText(*m_lastResults));
    emit trayAnimation(false);
    m_running = false;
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
