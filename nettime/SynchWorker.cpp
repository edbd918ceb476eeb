#include "nettime/SynchWorker.h"

#include "nettime/KissOfDeath.h"
#include "nettime/SntpTexts.h"
#include "nettime/SynchTexts.h"
#include "base/ClockSetter.h"
#include "base/TimeSource.h"
#include "base/ListSelection.h"
#include "base/WinsockErrors.h"
#include "platform/SntpSocket.h"

#include <QMetaObject>
#include <QRandomGenerator>
#include <system_error>

namespace
{
// How one server's turn ended.
enum class Turn {
    NextServer, // it failed: the next one is tried
    End,        // the exchange is over, successfully or not
    Cancelled,  // the window is closing: nothing more is reported
};

bool maySetClock(const SynchContext &context)
{
    return context.clockSetter && context.setPCClock && context.setPCClock->load();
}

TimeServiceState readTimeService(const SynchContext &context, SynchEvents &events)
{
    const TimeServiceState state =
        context.clockSetter ? context.clockSetter->timeService() : TimeServiceState{};
    events.timeService(state);
    return state;
}

// One SNTP request to `host`, and what its reply means for the clock.
Turn askSntp(const QString &hostName, const SynchRequest &request, const SynchContext &context,
             SntpSocket &socket, SynchEvents &events)
{
    const auto cancelled = [&context] { return context.cancel && context.cancel->isRaised(); };
    const auto fail = [&events](const QString &words) {
        events.status(words);
        events.failure(words);
        return Turn::NextServer;
    };

    if (context.kisses) {
        if (const auto hold = context.kisses->held(hostName, context.clock.tickCount()))
            return fail(KissHeldText(hostName, *hold));
    }
    const qint32 resolveError = socket.resolve(hostName.toLatin1());
    if (cancelled())
        return Turn::Cancelled;
    if (resolveError != 0)
        return fail(NameNotResolvedText(hostName, resolveError));
    if (const qint32 openError = socket.open())
        return fail(SntpSendFailedText(hostName, request.ntpPort, openError));

    events.status(SntpAskingText(hostName, request.ntpPort));
    const qint64 t1 = context.clock.utcNowNs();
    const NtpTimestamp sent =
        WithNonce(NtpFromUnixNs(t1), quint16(QRandomGenerator::system()->generate()));
    if (const qint32 sendError = socket.send(MakeSntpRequest(sent)))
        return fail(SntpSendFailedText(hostName, request.ntpPort, sendError));

    // A reply that does not name our request is not the server's answer to it (a late
    // answer to an earlier one, or a forgery): it is passed over while the wait lasts.
    const auto deadline = std::chrono::steady_clock::now() + request.timeouts.receive;
    bool strayOnly = false;
    SntpResult result;
    for (;;) {
        const SntpSocket::Received received = socket.receive(deadline);
        const qint64 t4 = context.clock.utcNowNs();
        if (cancelled())
            return Turn::Cancelled;
        if (received.error == Winsock::TimedOut) {
            if (strayOnly)
                return fail(SntpRefusedReplyText(hostName, result));
            return fail(SntpNoAnswerText(hostName, request.ntpPort,
                                         qint64(request.timeouts.receive.count())));
        }
        if (received.error == Winsock::ConnectionRefused)
            return fail(SntpPortClosedText(hostName, request.ntpPort));
        if (received.error != 0)
            return fail(SntpReceiveFailedText(hostName, received.error));
        result = ReadSntpReply(received.bytes, sent, t1, t4);
        if (result.refusal != SntpRefusal::NotOurRequest)
            break;
        strayOnly = true;
    }
    socket.close();

    if (result.refusal != SntpRefusal::None) {
        if (result.refusal == SntpRefusal::KissOfDeath && context.kisses)
            context.kisses->remember(hostName, KissCode(result.packet.referenceId),
                                     result.packet.poll, context.clock.tickCount());
        return fail(SntpRefusedReplyText(hostName, result));
    }

    TimeReading reading = SntpTimeReading(result);
    const TimeServiceState service = readTimeService(context, events);
    const ClockStep step = DecideClockStepMs(reading.errorMs, maySetClock(context),
                                             request.origin, service.keepsClock());
    if (step == ClockStep::Set) {
        // The offset holds for the clock as it reads now, a moment after the reply.
        const qint64 nowNs = context.clock.utcNowNs();
        context.clockSetter->setClockMs(RoundedMs(nowNs + reading.sntp->offsetNs));
    }
    events.succeeded(hostName, reading, step);
    return Turn::End;
}
} // namespace

void SynchThread(const SynchRequest &request, const SynchContext &context, SynchEvents &events)
{
    const auto cancelled = [&context] { return context.cancel && context.cancel->isRaised(); };
    TimeProtocolSocket socket(request.port, request.timeouts, context.cancel);
    SntpSocket sntp(request.ntpPort, request.timeouts, context.cancel);
    const int count = int(request.hosts.size());
    int selected = PositionInList(request.selected, count);

    events.status(QStringLiteral("Resolving host address"));
    events.trayAnimation(true);

    // A failed server: the next one, or the end of the exchange.
    const auto nextServer = [&] {
        const NextServerStep step = NextServer(selected, count);
        selected = step.select;
        events.selectHost(selected);
        return step.tryNext;
    };

    for (;;) {
        const QString hostName = selected >= 0 ? request.hosts.at(selected) : QString();
        const ServerProtocol protocol = selected >= 0 && selected < request.protocols.size()
                                            ? request.protocols.at(selected)
                                            : ServerProtocol::Time;

        if (protocol == ServerProtocol::Sntp) {
            const Turn turn = askSntp(hostName, request, context, sntp, events);
            if (turn == Turn::Cancelled)
                return;
            if (turn == Turn::NextServer && nextServer())
                continue;
            break;
        }

        const qint32 resolveError = socket.resolve(hostName.toLatin1());
        if (cancelled())
            return;
        if (resolveError != 0) {
            events.status(ResolveFailedText(hostName, resolveError));
            events.failure(NameNotResolvedText(hostName, resolveError));
            if (nextServer())
                continue;
            break;
        }
        const qint32 connectError = socket.connectToServer();
        if (cancelled())
            return;
        if (connectError != 0) {
            events.status(SocketFailedText(connectError));
            events.failure(TimeProtocolConnectNote(hostName, request.port, connectError));
            if (nextServer())
                continue;
            break;
        }

        events.status(QStringLiteral("Reading"));
        const quint32 ticksBefore = context.clock.tickCount();
        const TimeProtocolSocket::Received received = socket.receive();
        if (cancelled())
            return;
        if (received.error != 0) {
            socket.close();
            events.status(RecvFailedText(received.error));
            events.failure(TimeProtocolReceiveNote(hostName, request.port, received.error));
            if (nextServer())
                continue;
            break;
        }
        const quint32 latency = HalfRoundTrip(ticksBefore, context.clock.tickCount());
        socket.close();

        const std::optional<quint32> count1900 = DecodeTimeReply(received.bytes);
        if (!count1900) {
            events.status(NoTimeText(hostName));
            events.failure(TimeProtocolNoTimeNote(hostName));
            break; // a server that answered without a time ends the exchange
        }
        const qint64 pcNow = context.clock.utcNow().toSecsSinceEpoch();
        const TimeReading reading = ReadServerTime(*count1900, latency, pcNow);
        const TimeServiceState service = readTimeService(context, events);
        const ClockStep step = DecideClockStepMs(qint64(reading.error) * 1000,
                                                 maySetClock(context), request.origin,
                                                 service.keepsClock());
        if (step == ClockStep::Set)
            context.clockSetter->setClock(reading.correctTime);
        events.succeeded(hostName, reading, step);
        break;
    }
    events.ended();
}

// Hands each event of the worker thread to the worker object's own thread, in order.
class SynchWorker::Relay final : public SynchEvents
{
public:
    explicit Relay(SynchWorker *worker) : m_worker(worker) {}

    void status(const QString &text) override
    {
        post([text](SynchWorker *w) { emit w->status(text); });
    }
    void trayAnimation(bool on) override
    {
        post([on](SynchWorker *w) { emit w->trayAnimation(on); });
    }
    void selectHost(int index) override
    {
        post([index](SynchWorker *w) { emit w->selectHost(index); });
    }
    void succeeded(const QString &hostName, const TimeReading &reading, ClockStep step) override
    {
        post([hostName, reading, step](SynchWorker *w) {
            emit w->succeeded(hostName, reading, step);
        });
    }
    void failure(const QString &words) override
    {
        post([words](SynchWorker *w) { emit w->failure(words); });
    }
    void timeService(const TimeServiceState &state) override
    {
        post([state](SynchWorker *w) { emit w->timeService(state); });
    }
    void ended() override
    {
        post([](SynchWorker *w) {
            // The thread has nothing left to do but return.
            if (w->m_thread.joinable())
                w->m_thread.join();
            w->m_running = false;
            emit w->ended();
        });
    }

private:
    template <typename Step> void post(Step step)
    {
        SynchWorker *worker = m_worker;
        QMetaObject::invokeMethod(
            worker, [worker, step] { step(worker); }, Qt::QueuedConnection);
    }

    SynchWorker *m_worker;
};

SynchWorker::SynchWorker(const TimeSource &clock, ClockSetter *clockSetter, quint16 port,
                         SocketTimeouts timeouts, QObject *parent)
    : QObject(parent), m_clock(clock), m_clockSetter(clockSetter), m_port(port),
      m_timeouts(timeouts), m_kisses(std::make_unique<KissMemory>())
{
}

SynchWorker::~SynchWorker()
{
    m_cancel.raise();
    if (m_thread.joinable())
        m_thread.join();
}

bool SynchWorker::start(const QStringList &hosts, int selected, bool setPCClock, SynchOrigin origin,
                        const QList<ServerProtocol> &protocols)
{
    if (m_running)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_running = true;
    m_setPCClock.store(setPCClock);
    SynchRequest request{hosts, selected, m_port, m_timeouts, origin, protocols, m_ntpPort};
    try {
        m_thread = std::thread([this, request = std::move(request)] {
            Relay relay(this);
            const SynchContext context{m_clock, m_clockSetter, &m_setPCClock, &m_cancel,
                                       m_kisses.get()};
            SynchThread(request, context, relay);
        });
    } catch (const std::system_error &) {
        m_running = false; // no thread to be had: nothing started
        return false;
    }
    return true;
}
