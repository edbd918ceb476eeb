#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

class QAction;
class QMenu;

// The program's icon in the desktop's notification area, for the whole run: its hint, its
// menu (Restore, Close), a double-click to come back, and a turning globe while the clock is
// being synchronised. It only asks; the main window decides what restoring means.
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

    static constexpr int frameCount = 16;
    static constexpr int frameInterval = 150; // ms

    // Whether the desktop shows the icon at all: a tray on the X display (XEmbed) or a
    // StatusNotifierItem host on the session bus. Without one, minimising must not hide the
    // program. Tests may decide it instead of the desktop.
    bool IsAvailable() const;
    void SetAvailableForTesting(bool available) { m_forcedAvailable = available ? 1 : 0; }

    // The hint shown over the icon; an unchanged text is not sent again.
    void SetHint(const QString &hint);

    // The turning globe; off shows the program's icon again.
    void SetAnimated(bool on);
    bool IsAnimated() const { return m_animation.isActive(); }
    int CurrentFrame() const { return m_frame; }

signals:
    void restoreRequested();
    void closeRequested();

private:
    void NextFrame();

    QIcon m_icon;
    QList<QIcon> m_frames;
    QTimer m_animation;
    int m_frame = 0;
    int m_forcedAvailable = -1; // -1: ask the desktop
};
