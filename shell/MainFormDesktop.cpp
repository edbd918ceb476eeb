// The main window on the desktop: minimising to the notification area or the small display,
// coming back, ending from the icon's menu, and help.
#include "shell/MainForm.h"

#include "about/TarvikAbout.h"
#include "pages/StopWatchPage.h"
#include "shell/HelpWindow.h"
#include "shell/SmallDisplay.h"
#include "shell/TrayIcon.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

// ---- notification area and small display ---------------------------------------------

void TMainForm::InstallMinimizeHandler()
{
    // The minimise button's event arrives through changeEvent; nothing to install.
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        StopWatch->FollowWindowState();
        if (!isMinimized())
            CatchUp();
    }
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        setWindowIconText(m_applicationTitle);
        // After the state change settles. A restore that came first wins; so does the state
        // Qt reports under Wayland at once, where a minimise is never confirmed.
        if (isVisible())
            QTimer::singleShot(0, this, [this] {
                if (isMinimized())
                    AppMinimize();
            });
    }
}

void TMainForm::WindowStateRequested(Qt::WindowState state)
{
    // Under Wayland the compositor never says whether it minimised a window, so Qt reports
    // the request and then the window as it was: the widget never sees itself minimised and
    // changeEvent never runs. A minimise the widget has not heard of by the next turn of the
    // event loop is taken as done. Elsewhere the state change follows and changeEvent acts.
    if (state != Qt::WindowMinimized || isMinimized())
        return;
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !isMinimized())
            AppMinimize();
    });
}

bool TMainForm::TrayShown() const
{
    return m_trayIcon && m_trayIcon->IsAvailable();
}

void TMainForm::AppMinimize()
{
    if (m_trayIcon)
        m_trayIcon->Show(); // in case the window went before its first frame
    // Without an icon to come back by, hiding would leave nothing to click: the window is
    // minimised the ordinary way instead, and keeps its task-bar button.
    if (TrayShown())
        hide();
    else if (!isMinimized())
        showMinimized();
    if (m_smallDisplay && Smalldisplayonminimize->isChecked()) {
        m_smallDisplay->show();
        m_smallDisplay->raise();
    }
}

void TMainForm::SmallButtonClick()
{
    Smalldisplayonminimize->setChecked(true);
    AppMinimize();
}

void TMainForm::SmalldisplayonminimizeClick()
{
    // The item's check mark has already turned over; minimising reads it.
}

void TMainForm::Close1Click()
{
    // Ends the run at once, without the close handler: nothing is saved.
    Timer1.stop();
    StopWatch->StopTimer();
    QCoreApplication::exit(0);
}

void TMainForm::AnimateTrayIcon(bool on)
{
    if (m_trayIcon)
        m_trayIcon->SetAnimated(on);
}

// ---- help -------------------------------------------------------------------------------

void TMainForm::HelpContents()
{
    ShowHelpContents(this);
}

void TMainForm::HelpAbout()
{
    TarvikAbout1->Execute();
}
