#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>

class QAction;
class QMenu;

// The program's icon in the desktop's notification area, for the whole run: its hint, its
// menu (Restore, Close), a click to come back, and a turning globe while the clock is being
// synchronised. It only asks; the main window decides what restoring means.
class TTrayIcon : public QObject
{
    Q_OBJECT
public:
    explicit TTrayIcon(QObject *parent = nullptr);
    ~TTrayIcon() override;

    QSystemTrayIcon RXT;
    QMenu *PopupMenu3 = nullptr;
    QAction *Restore1 = nullptr;
    QAction *Close1 = nullptr;

    // Puts the icon in the notification area; once is enough. Docking it, and asking the
    // session bus which kind of tray the desktop has, would hold back the main window's first
    // frame, so the main window asks for it once that frame is on screen.
    void Show();
    bool IsShown() const { return m_shown; }

    static constexpr int frameCount = 16;
    static constexpr int frameInterval = 150; // ms

    // Whether the desktop shows the icon at all: a tray on the X display (XEmbed) or a
    // StatusNotifierItem host on the session bus. Without one, minimising must not hide the
    // program. Tests may decide it instead of the desktop.
    bool IsAvailable() const;
    void SetAvailableForTesting(bool available) { m_forcedAvailable = available ? 1 : 0; }

    // The hint shown over the icon; an unchanged text is not sent again.
    void SetHint(const QString &hint);

    // Whether the desktop reads the hint only as it shows it. A tray on the X display
    // (XEmbed) shows the icon's own tool tip, asked for as the pointer rests on the icon:
    // the hint is then worked out by `source` at that moment, and nothing needs to keep it
    // current in between. A StatusNotifierItem host is sent each change and may show it
    // at any time, so there the tick keeps it current.
    bool HintOnDemand() const { return m_hintOnDemand; }
    void SetHintSource(std::function<QString()> source) { m_hintSource = std::move(source); }
    void SetHintOnDemandForTesting(bool onDemand)
    {
        m_hintOnDemand = onDemand;
        m_hintOnDemandForced = true;
    }

    // The turning globe; off shows the program's icon again.
    void SetAnimated(bool on);
    bool IsAnimated() const { return m_animation.isActive(); }
    int CurrentFrame() const { return m_frame; }

signals:
    void restoreRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void NextFrame();

    QIcon m_icon;
    QList<QIcon> m_frames;
    QTimer m_animation;
    int m_frame = 0;
    int m_forcedAvailable = -1; // -1: ask the desktop
    bool m_shown = false;
    QSystemTrayIcon::ActivationReason m_lastActivation = QSystemTrayIcon::Unknown;
    bool m_statusNotifierHost = false;
    bool m_hintOnDemand = false;
    bool m_hintOnDemandForced = false;
    std::function<QString()> m_hintSource;
};
