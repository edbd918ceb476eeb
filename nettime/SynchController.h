#pragma once

#include "nettime/ClockStep.h"
#include "nettime/DriftStatistics.h"
#include "nettime/ServerEntry.h"
#include "nettime/TimeReading.h"

#include <QObject>
#include <QString>

#include <optional>

class ClockSetter;
class SynchWorker;
class TNetworkTimePage;
class TimeSource;
struct Settings;

// Owns each synchronisation with a time server from its start to its end: one at a time,
// the page's busy animation, the tray's turning globe, the question before a large step,
// and the drift figure. Each exchange runs on the worker's thread with the page's list as
// it stands; its results are shown on the page. What the rest of the window does with an
// exchange (the status bar, the moon and the calendar) it learns from the signals, on its
// own thread, in the exchange's order.
//
// The worker is handed the server list and the selected position as they stand when the
// exchange starts; it never reads a control. It posts each move of the selection back, so
// the list keeps showing the server being tried. The "Set PC Clock" box is followed through
// an atomic flag that the worker reads when the reply is in.
//
// A reply that would step the clock by more than MaxUnaskedClockStep is shown like any
// other but set only on the user's word: an exchange the user started asks, on this thread,
// and an automatic one leaves the clock and says why. While the system's own time service
// keeps the clock, every step is the user's to take: automatic exchanges only measure.
// Until the question is answered the exchange counts as running and its end waits, so the
// window still learns of the result before the end, and no other exchange starts meanwhile.
class SynchController : public QObject
{
    Q_OBJECT
public:
    SynchController(TNetworkTimePage &page, const TimeSource &clock, ClockSetter *clockSetter,
                    ServerPorts ports, QObject *parent = nullptr);
    ~SynchController() override;

    // Starts an exchange and returns at once: false, changing nothing, while one runs. When
    // no thread can be started, the exchange ends at once, so nothing stays busy.
    bool Start(SynchOrigin origin = SynchOrigin::User);
    bool IsRunning() const { return m_running; }

    // The drift figure, stored with the settings; only a successful exchange changes it.
    DriftStatistics Drift;
    void LoadSettings(const Settings &stored);
    void SaveSettings(Settings &current) const;

signals:
    void status(const QString &text);
    void trayAnimation(bool on);
    // A reply was accepted and its results are on the page; `statusText` is the status
    // bar's account of it. `serverSince1900` is the server's time as received.
    void succeeded(qint64 serverSince1900, const QString &statusText);
    // The exchange is over, whether it succeeded or not.
    void ended();

private:
    void Begun();
    void Succeeded(const QString &hostName, const TimeReading &reading, ClockStep step);
    // Asks the user whether to take a step the exchange would not take unasked; sets the
    // clock when they agree.
    bool ConfirmStep(const QString &question, const TimeReading &reading);
    void Ended();

    TNetworkTimePage &m_page;
    const TimeSource &m_clock;
    ClockSetter *m_clockSetter;
    SynchWorker *m_worker;
    bool m_running = false;    // from Start to the end of the exchange
    bool m_asking = false;     // a large step's question is open
    bool m_endWaiting = false; // the exchange ended while the question was open
    bool m_succeeded = false;  // the running exchange brought results
    // The true time of the last exchange that brought results: the page names it when the
    // exchanges after it fail.
    std::optional<qint64> m_lastResults;
};
