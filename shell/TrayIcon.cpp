#include "shell/TrayIcon.h"

#include "widgets/FileIcon.h"
#include "widgets/ProgramIcon.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>

TTrayIcon::TTrayIcon(QObject *parent) : QObject(parent), PopupMenu3(new QMenu), m_icon(ProgramIcon())
{
    setObjectName(QStringLiteral("RXT"));
    for (int frame = 0; frame < frameCount; ++frame)
        m_frames.append(FileIcon({{QSize(32, 32), QStringLiteral(":/icons/globe-%1.png")
                                                      .arg(frame, 2, 10, QLatin1Char('0'))}}));

    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Restore1 = PopupMenu3->addAction(QStringLiteral("&Restore"));
    Restore1->setObjectName(QStringLiteral("Restore1"));
    Close1 = PopupMenu3->addAction(QStringLiteral("&Close"));
    Close1->setObjectName(QStringLiteral("Close1"));
    connect(Restore1, &QAction::triggered, this, &TTrayIcon::restoreRequested);
    connect(Close1, &QAction::triggered, this, &TTrayIcon::closeRequested);

    RXT.setIcon(m_icon);
    RXT.setToolTip(QStringLiteral("Meridane"));
    RXT.setContextMenu(PopupMenu3);
    // One click restores, as in every Linux tray: a StatusNotifierItem host (KDE, GNOME's
    // AppIndicator extension) sends Activate for it, an XEmbed tray a press. A double-click
    // in an XEmbed tray comes as a press (Trigger) and then DoubleClick: its first half has
    // restored already, and restoring is never a toggle, so the second half is let go.
    connect(&RXT, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        const bool secondHalf =
            why == QSystemTrayIcon::DoubleClick && m_lastActivation == QSystemTrayIcon::Trigger;
        m_lastActivation = why;
        if ((why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) && !secondHalf)
            emit restoreRequested();
    });
    RXT.installEventFilter(this);

    m_animation.setInterval(frameInterval);
    connect(&m_animation, &QTimer::timeout, this, &TTrayIcon::NextFrame);
}

void TTrayIcon::Show()
{
    if (m_shown)
        return;
    m_shown = true;
    m_statusNotifierHost = QDBusConnection::sessionBus().isConnected() &&
                           QDBusConnection::sessionBus().interface()->isServiceRegistered(
                               QStringLiteral("org.kde.StatusNotifierWatcher"));
    // Qt makes the same choice: a StatusNotifierItem where a watcher is registered, the
    // XEmbed tray icon otherwise; only the latter asks for its tool tip as it shows it.
    if (!m_hintOnDemandForced)
        m_hintOnDemand = !m_statusNotifierHost &&
                         QGuiApplication::platformName() == QLatin1String("xcb");
    RXT.show();
}

TTrayIcon::~TTrayIcon()
{
    RXT.hide();
    delete PopupMenu3;
}

bool TTrayIcon::IsAvailable() const
{
    if (m_forcedAvailable >= 0)
        return m_forcedAvailable == 1;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TTrayIcon::SetHint(const QString &hint)
{
    if (RXT.toolTip() != hint)
        RXT.setToolTip(hint);
}

bool TTrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    // The X tray's icon hands its tool-tip request to us before it shows its hint.
    if (watched == &RXT && event->type() == QEvent::ToolTip && m_hintOnDemand && m_hintSource)
        SetHint(m_hintSource());
    return QObject::eventFilter(watched, event);
}

void TTrayIcon::SetAnimated(bool on)
{
    if (on == m_animation.isActive())
        return;
    m_frame = 0;
    if (on) {
        RXT.setIcon(m_frames.value(0, m_icon));
        m_animation.start();
    } else {
        m_animation.stop();
        RXT.setIcon(m_icon);
    }
}

void TTrayIcon::NextFrame()
{
    m_frame = (m_frame + 1) % frameCount;
    RXT.setIcon(m_frames.value(m_frame, m_icon));
}
