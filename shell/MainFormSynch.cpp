// The main window's side of a synchronisation with a time server: Button1Click has the
// controller start the exchange and brings the Network Time page forward; what the exchange
// means for the rest of the window (status bar, moon picture, calendar) comes back here, on
// this window's thread, in the exchange's order.

#include "shell/MainForm.h"

#include "nettime/NetworkTimePage.h"
#include "nettime/SynchController.h"
#include "pages/AstronomicalPage.h"
#include "pages/CalendarPage.h"
#include "widgets/Messages.h"

#include <QStatusBar>
#include <QTabWidget>

void TMainForm::Button1Click()
{
    StartSynch(SynchOrigin::User);
}

void TMainForm::StartSynch(SynchOrigin origin)
{
    // The controller runs one exchange at a time; the page comes forward for a new one.
    if (Synchronisation->Start(origin))
        PageControl1->setCurrentWidget(Internet);
}

bool TMainForm::SynchRunning() const
{
    return Synchronisation->IsRunning();
}

void TMainForm::SynchSucceeded(qint64 serverSince1900, const QString &statusText)
{
    // The moon follows the server's time as received. Should its picture be missing, the
    // old one stays and the status bar says why, after the exchange's own result.
    QString status = statusText;
    if (const std::optional<QString> failure =
            FailureOf([&] { Astronomical->ShowMoonPhase(quint32(serverSince1900)); }))
        status += QStringLiteral("  (%1: the moon picture stays as it was)").arg(*failure);
    SB->showMessage(status);
}

void TMainForm::SynchEnded()
{
    CurrentLocalDateTime = WallTime::of(m_clock.localNow());
    LocalTime->SetCalendarDate(CurrentLocalDateTime);
}
