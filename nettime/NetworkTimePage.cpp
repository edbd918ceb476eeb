#include "nettime/NetworkTimePage.h"

#include "base/ListSelection.h"
#include "base/Settings.h"
#include "nettime/BuiltInServers.h"
#include "nettime/ServerListBox.h"
#include "nettime/ExchangeTexts.h"
#include "widgets/ComboAccessibleName.h"
#include "widgets/Fonts.h"
#include "widgets/GroupFrame.h"
#include "widgets/Hint.h"

#include "base/ClockSetter.h"

#include <algorithm>
#include <utility>

namespace {
QLabel *resultLabel(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->setFont(ArialFont(13));
    label->adjustSize();
    return label;
}

// Each result box keeps its figure's colour, and its own description while it shows earlier
// results, for when it shows current ones again.
const char *const colourProperty = "resultColour";
const char *const descriptionProperty = "resultDescription";
// Earlier results: grey on the boxes' black, still easy to read.
const QColor earlierColour(128, 128, 128);

// `widest` are the longest texts the box shows in use; its font is made smaller only where
// the stand-in font would clip one of them.
QLabel *resultValue(QWidget *parent, const char *name, QRect geometry, const QColor &colour,
                    const QString &initial, const QStringList &widest)
{
    auto *value = new QLabel(initial, parent);
    value->setObjectName(QLatin1String(name));
    value->setGeometry(geometry);
    value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    value->setAutoFillBackground(true);
    FitLabelFont(value, ArialFont(17, true), widest, geometry.width());
    QPalette palette = value->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, colour);
    value->setPalette(palette);
    value->setProperty(colourProperty, colour);
    return value;
}

// A result box is read by a screen reader as its caption and its figure, as the eye reads
// the two side by side; the box's own text alone is a figure without a meaning, and an
// empty box would take the group's title.
const char *const captionProperty = "resultCaption";

void nameResult(QLabel *value, const QString &caption)
{
    value->setProperty(captionProperty, caption);
    value->setAccessibleName(caption);
}

void showResult(QLabel *value, const QString &text)
{
    value->setText(text);
    const QString caption = value->property(captionProperty).toString();
    const QString figure = text.trimmed();
    value->setAccessibleName(figure.isEmpty() ? caption : caption + QStringLiteral(": ") + figure);
}

// The widest texts each result box shows. A zone without an abbreviation shows its offset
// in place of one; the PC time error is clamped to 32 bits, so a clock years off reads
// as ten digits and a sign.
QStringList widestNetTimes()
{
    return {QStringLiteral("23:59:59 AEDT"), QStringLiteral("23:59:59 MEST"),
            QStringLiteral("23:59:59 WEST"), QStringLiteral("23:59:59 NZDT"),
            QStringLiteral("23:59:59 +0530"), QStringLiteral("23:59:59 -0930")};
}
QStringList widestNetDates()
{
    return {QStringLiteral("Wednesday September 30 2026"),
            QStringLiteral("Wednesday December 29 2027")};
}
// SNTP's figures fit within these: its latency is under the receive's time-out, and its
// error shows milliseconds only below a million seconds.
QStringList widestLatencies() { return {QStringLiteral("99999 mSec"), QStringLiteral("9999.9 mSec")}; }
QStringList widestTimeDiffs()
{
    return {QStringLiteral("-2147483648 Sec"), QStringLiteral("2147483647 Sec"),
            QStringLiteral("-999999.999 Sec")};
}
QStringList widestAvgErrs() { return {QStringLiteral("-99999.000 Sec")}; }
} // namespace

TNetworkTimePage::TNetworkTimePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Internet"));

    SetPCClock = new QCheckBox(QStringLiteral("Set PC Clock to Network Atomic Standard"), this);
    SetPCClock->setObjectName(QStringLiteral("SetPCClock"));
    SetPCClock->setGeometry(3, 2, 280, 20);
    SetPCClock->setFont(ArialFont(13));

    HostList = new QComboBox(this);
    HostList->setObjectName(QStringLiteral("HostList"));
    NameComboByPurpose(HostList, QStringLiteral("Time server"));
    HostList->setGeometry(2, 24, 320, HostList->sizeHint().height());
    HostList->setFont(ArialFont(13, true));
    HostList->addItems(BuiltInServers()); // in effect until the server list file is read

    Animate1 = new BusyAnimation(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setGeometry(332, 11, 48, 45);
    Animate1->hide();

    Button1 = new QPushButton(QStringLiteral("Synch Now"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(389, 22, 124, 31);
    Button1->setFont(ArialFont(13));
    SetHint(Button1, QStringLiteral("press to get time from Internet time server and set PC clock"));

    GroupBox1 = new QGroupBox(QStringLiteral("Synchronization Results"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Five rows: the drift has a row of its own, as beside the time error there is no room
    // for a ten-digit count and the drift's figure.
    GroupBox1->setGeometry(0, 64, 353, 157);
    GroupBox1->setFont(ArialFont(13, true));
    SetHint(GroupBox1, QStringLiteral("Results of the synch effort"));

    resultLabel(GroupBox1, "Label3", QStringLiteral("Correct Time:"), 8, 20);
    resultLabel(GroupBox1, "Label4", QStringLiteral("Correct Date:"), 8, 47);
    resultLabel(GroupBox1, "label1", QStringLiteral("Network Latency:"), 8, 74);
    resultLabel(GroupBox1, "Label2", QStringLiteral("PC Time error:"), 8, 101);
    resultLabel(GroupBox1, "StaticText3", QStringLiteral("Average Drift:"), 8, 128);
    NetTime = resultValue(GroupBox1, "NetTime", {110, 16, 150, 25}, Qt::cyan, QStringLiteral(" "),
                          widestNetTimes());
    NetDate = resultValue(GroupBox1, "NetDate", {110, 43, 237, 25}, Qt::cyan, QStringLiteral(" "),
                          widestNetDates());
    Latency = resultValue(GroupBox1, "Latency", {110, 70, 150, 25}, Qt::cyan, QString(),
                          widestLatencies());
    SetHint(Latency, QStringLiteral("Round trip time on the net in thousands of a second"));
    Latency->setAccessibleDescription(
        QStringLiteral("Round trip time on the net in thousandths of a second"));
    TimeDiff = resultValue(GroupBox1, "TimeDiff", {110, 97, 150, 25}, Qt::red, QString(),
                           widestTimeDiffs());
    SetHint(TimeDiff, QStringLiteral("Amount of time your PC was in error"));
    AvgErr = resultValue(GroupBox1, "AvgErr", {110, 124, 150, 25}, Qt::yellow, QString(),
                         widestAvgErrs());
    nameResult(NetTime, QStringLiteral("Correct Time"));
    nameResult(NetDate, QStringLiteral("Correct Date"));
    nameResult(Latency, QStringLiteral("Network Latency"));
    nameResult(TimeDiff, QStringLiteral("PC Time error"));
    nameResult(AvgErr, QStringLiteral("Average Drift"));
    // The results keep the layout's places inside the frame the style draws.
    GroupBox1->resize(GroupBox1->size().expandedTo(PlaceInFrame(GroupBox1)));

    Synch_Every = new QCheckBox(QStringLiteral("Auto-Synch"), this);
    Synch_Every->setObjectName(QStringLiteral("Synch_Every"));
    Synch_Every->setGeometry(369, 70, 135, 17);
    Synch_Every->setFont(ArialFont(13));

    SynchPeriod = new RadioGroup(QStringLiteral("AutoSynch Period"),
                                 {QStringLiteral("At startup"), QStringLiteral("Hourly"),
                                  QStringLiteral("Daily")},
                                 this);
    SynchPeriod->setObjectName(QStringLiteral("SynchPeriod"));
    SynchPeriod->setGeometry(360, 93, 159, 103);
    SynchPeriod->setFont(ArialFont(13));
    SynchPeriod->setItemIndex(0);

    // The server's note, at times a whole sentence of advice, across the foot of the page
    // under the results, wrapped; the time service's in the corner under the period.
    ServerNote = new QLabel(this);
    ServerNote->setObjectName(QStringLiteral("ServerNote"));
    ServerNote->setFont(ArialFont(11));
    ServerNote->setWordWrap(true);
    ServerNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TimeService = new QLabel(this);
    TimeService->setObjectName(QStringLiteral("TimeService"));
    TimeService->setGeometry(358, 198, 166, 30);
    TimeService->setFont(ArialFont(11));
    TimeService->setWordWrap(true);
    TimeService->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    constexpr int noteLines = 2;
    const int noteTop =
        std::max(GroupBox1->geometry().bottom(), TimeService->geometry().bottom()) + 3;
    ServerNote->setGeometry(4, noteTop, 514,
                            noteLines * ServerNote->fontMetrics().lineSpacing() + 2);
    // The window makes its pages as tall as the tallest needs.
    setMinimumHeight(ServerNote->geometry().bottom() + 2);

    // Runs on every change of the box's state, whether by a click or by the settings load.
    connect(Synch_Every, &QCheckBox::toggled, this, &TNetworkTimePage::Synch_EveryClick);
    // Only the user's own choice: the list following an exchange leaves the note alone.
    connect(HostList, &QComboBox::activated, this, &TNetworkTimePage::ShowSelectedProtocol);
}

namespace {
// The note whole, in as many lines as its strip holds. Should a long server name make it
// longer still, the whole text is the hint as well.
void setNote(QLabel *label, const QString &text)
{
    label->setText(text);
    const bool whole = label->heightForWidth(label->width()) <= label->height();
    SetHint(label, whole ? QString() : text);
}
} // namespace

void TNetworkTimePage::ShowSelectedProtocol()
{
    const int selected = HostList->currentIndex();
    if (selected < 0) {
        setNote(ServerNote, QString());
        return;
    }
    setNote(ServerNote, ServerListProtocol(HostList, selected) == ServerProtocol::Sntp
                            ? QStringLiteral("Asked by SNTP on UDP port 123")
                            : QStringLiteral("Asked by the Time Protocol on TCP port 37"));
}

void TNetworkTimePage::ShowFailure(const QString &words)
{
    setNote(ServerNote, words);
}

void TNetworkTimePage::ShowTimeService(const TimeServiceState &state)
{
    // Two short lines in the corner; the hint has the whole sentence.
    if (!state.keepsClock()) {
        TimeService->clear();
        SetHint(TimeService, QString());
        return;
    }
    TimeService->setText(QStringLiteral("A time daemon keeps this clock: measuring only"));
    SetHint(TimeService, TimeServiceText(state));
}

void TNetworkTimePage::Synch_EveryClick()
{
    SynchPeriod->setEnabled(Synch_Every->isChecked());
}

void TNetworkTimePage::SelectStartupSynchPeriod()
{
    SynchPeriod->setItemIndex(AtStartup);
}

void TNetworkTimePage::LoadServerListFile()
{
    LoadServerList(HostList);
    m_listFromFile = true;
    HostList->setCurrentIndex(0);
    ShowSelectedProtocol();
}

AutoSynchOptions TNetworkTimePage::AutoSynchSettings() const
{
    return {SetPCClock->isChecked(), Synch_Every->isChecked(), SynchPeriod->itemIndex()};
}

namespace {
constexpr int busyAnimationRepetitions = 80;
}

void TNetworkTimePage::StartBusyAnimation()
{
    Animate1->show();
    Animate1->Play(Animate1->StartFrame, Animate1->StopFrame, busyAnimationRepetitions);
}

void TNetworkTimePage::StopBusyAnimation()
{
    Animate1->Stop();
    Animate1->hide();
}

void TNetworkTimePage::SelectHost(int index)
{
    // The list may have been reloaded while the exchange ran; a position past its end
    // selects nothing rather than a stranger.
    HostList->setCurrentIndex(PositionInList(index, HostList->count()));
}

void TNetworkTimePage::ShowResults(const SynchResultTexts &texts)
{
    if (m_resultsEarlier)
        markResults({});
    showResult(TimeDiff, texts.TimeDiff);
    showResult(AvgErr, texts.AvgErr);
    showResult(Latency, texts.Latency);
    showResult(NetTime, texts.NetTime);
    showResult(NetDate, texts.NetDate);
    if (texts.Details.isEmpty())
        ShowSelectedProtocol();
    else
        setNote(ServerNote, texts.Details);
}

void TNetworkTimePage::ShowResultsAsEarlier(const QString &description)
{
    markResults(description);
}

void TNetworkTimePage::markResults(const QString &earlierDescription)
{
    const bool wasEarlier = std::exchange(m_resultsEarlier, !earlierDescription.isEmpty());
    for (QLabel *value : {NetTime, NetDate, Latency, TimeDiff, AvgErr}) {
        if (!wasEarlier)
            value->setProperty(descriptionProperty, value->accessibleDescription());
        QPalette palette = value->palette();
        palette.setColor(QPalette::WindowText,
                         m_resultsEarlier ? earlierColour
                                          : value->property(colourProperty).value<QColor>());
        value->setPalette(palette);
        const QString own = value->property(descriptionProperty).toString();
        value->setAccessibleDescription(!m_resultsEarlier ? own
                                        : own.isEmpty()
                                            ? earlierDescription
                                            : own + QStringLiteral("; ") + earlierDescription);
    }
}

void TNetworkTimePage::LoadSettings(const Settings &stored)
{
    SetPCClock->setChecked(stored.SetPCClock);
    // Only a change of state runs the box's click handler: a stored false leaves the period
    // group as the page was built.
    Synch_Every->setChecked(stored.AutoSynch);
    SynchPeriod->setItemIndex(SynchPeriodSelection(stored.SynchPeriod, SynchPeriod->count()));
    HostList->setCurrentIndex(PositionInList(stored.NTPHost, HostList->count()));
    m_protocolKeyStored = stored.NTPProtocolStored;
    if (!m_listFromFile && stored.NTPHostSntp)
        SetServerListProtocol(HostList, HostList->currentIndex(), ServerProtocol::Sntp);
    ShowSelectedProtocol();
}

void TNetworkTimePage::SaveSettings(Settings &current) const
{
    current.SetPCClock = SetPCClock->isChecked();
    current.AutoSynch = Synch_Every->isChecked();
    current.SynchPeriod = SynchPeriod->itemIndex();
    current.NTPHost = HostList->currentIndex();
    current.NTPHostSntp = HostList->currentIndex() >= 0 &&
                          ServerListProtocol(HostList, HostList->currentIndex()) ==
                              ServerProtocol::Sntp;
    // Once written, the key is written on every save, so a later Time Protocol choice
    // replaces it.
    m_protocolKeyStored = m_protocolKeyStored || current.NTPHostSntp;
    current.NTPProtocolStored = m_protocolKeyStored;
}
