#pragma once

#include "nettime/AutoSynch.h"
#include "nettime/BusyAnimation.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

struct Settings;
struct SynchResultTexts;
struct TimeServiceState;

// The "Network Time" page: the server list, the synchronisation command, its results and
// the automatic synchronisation options.
class TNetworkTimePage : public QWidget
{
    Q_OBJECT
public:
    explicit TNetworkTimePage(QWidget *parent = nullptr);

    QCheckBox *SetPCClock = nullptr;
    QComboBox *HostList = nullptr;
    BusyAnimation *Animate1 = nullptr;
    QPushButton *Button1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *NetTime = nullptr;
    QLabel *NetDate = nullptr;
    QLabel *Latency = nullptr;
    QLabel *TimeDiff = nullptr;
    QLabel *AvgErr = nullptr;
    QCheckBox *Synch_Every = nullptr;
    RadioGroup *SynchPeriod = nullptr;
    // Under the server list: how the chosen server is asked, the NTP figures of an SNTP
    // reply, or what went wrong, in words the user can act on. The whole text is its hint
    // when the line is too short for it.
    QLabel *ServerNote = nullptr;
    // Whether the system's own time service keeps the clock; empty when it does not.
    QLabel *TimeService = nullptr;

    // "At startup" selected, as the window starts.
    void SelectStartupSynchPeriod();
    // The server list file in place of the entries, the first selected. A file that cannot
    // be read fails before the list is touched.
    void LoadServerListFile();

    // What the automatic synchronisation tests read, as the controls stand now.
    AutoSynchOptions AutoSynchSettings() const;

    // The page's part of an exchange: the busy animation while it runs, the list following
    // the server being tried, the results of a reply.
    void StartBusyAnimation();
    void StopBusyAnimation();
    void SelectHost(int index);
    void ShowResults(const SynchResultTexts &texts);
    // The results of the last successful exchange, still shown after exchanges that failed:
    // greyed, and described to a screen reader as `description` ("from the exchange at
    // 00:48:08"), until ShowResults brings new ones.
    void ShowResultsAsEarlier(const QString &description);
    bool ResultsShownAsEarlier() const { return m_resultsEarlier; }
    void ShowFailure(const QString &words);
    void ShowTimeService(const TimeServiceState &state);
    // The note for the selected server before anything is asked: its protocol.
    void ShowSelectedProtocol();

    void LoadSettings(const Settings &stored);
    void SaveSettings(Settings &current) const;

public slots:
    void Synch_EveryClick();

private:
    // The list came from the server list file, whose marks say how each server is asked;
    // the built-in list has none, and takes the settings' word for the selected server.
    bool m_listFromFile = false;
    // The settings file holds "NTPProtocol", from the start or since a save wrote it.
    mutable bool m_protocolKeyStored = false;
    bool m_resultsEarlier = false;
    // Paints and describes the five result boxes as current, or as from an earlier exchange.
    void markResults(const QString &earlierDescription);
};
