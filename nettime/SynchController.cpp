#include "nettime/SynchController.h"

#include "base/Settings.h"
#include "nettime/NetworkTimePage.h"
#include "nettime/ServerListBox.h"
#include "nettime/SynchTexts.h"
#include "nettime/SynchWorker.h"

SynchController::SynchController(TNetworkTimePage &page, const TimeSource &clock,
                                 ClockSetter *clockSetter, quint16 port, QObject *parent)
    : QObject(parent), m_page(page), m_clock(clock), m_clockSetter(clockSetter), m_port(port)
{
}

SynchController::~SynchController() = default;

void SynchController::Start()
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
    if (m_worker->isRunning())
        return;
    if (!m_worker->start(ServerListEntries(m_page.HostList), m_page.HostList->currentIndex(),
                         m_page.SetPCClock->isChecked()))
        Ended();
}

bool SynchController::IsRunning() const
{
    return m_worker && m_worker->isRunning();
}

void SynchController::Succeeded(const QString &hostName, const TimeReading &reading)
{
    AddDriftSample(Drift, reading.error);
    const SynchResultTexts texts = MakeSynchResultTexts(hostName, reading, Drift.AvgTimeErr);
    m_page.ShowResults(texts);
    emit succeeded(reading.serverSince1900, texts.status);
}

void SynchController::Ended()
{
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
