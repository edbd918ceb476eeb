#pragma once

#include "platform/Descriptor.h"

#include <QObject>
#include <QString>
#include <list>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/types.h>

class QSocketNotifier;

// What places a copy of the program: the user's folders and the display it shows on.
struct SessionEnvironment {
    QString runtimeDir;     // XDG_RUNTIME_DIR
    QString cacheHome;      // XDG_CACHE_HOME
    QString home;           // HOME
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY

    static SessionEnvironment current();
};

// One copy of the program per user and display. The first copy listens on a local socket
// in a folder only its user can enter, named after the display; a later start connects to
// it, asks it to restore its main window and ends without opening a window of its own.
// Either side deals only with a peer of the same user: a socket served by anyone else is
// not a copy of ours, and a request from anyone else is not obeyed.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role { First, Other };

    explicit SingleInstance(const QString &program,
                            const SessionEnvironment &session = SessionEnvironment::current(),
                            QObject *parent = nullptr);
    // Stops listening, and removes the socket file while it is still the one it made.
    ~SingleInstance() override;

    // Becomes the running copy, or hands a restore request to the one already running.
    // A socket file left by a copy that crashed, or served by another user, is removed and
    // taken over. Without a private folder there is nowhere safe to meet: the copy starts
    // as the first, on its own.
    Role claim();

    // The socket this copy meets the others on; empty when there is no private folder.
    QString socketPath() const { return m_path; }

    // The display as its server is known: the Wayland compositor's socket, or the X
    // server's host and number with the screen left out. Equal for the names of one server.
    static QString DisplayKey(const SessionEnvironment &session);
    // The socket's file name for the program on the session's display.
    static QString SocketName(const QString &program, const SessionEnvironment &session);
    // The folder for the socket and its lock: the runtime folder when it is a folder of
    // ours that nobody else may enter, otherwise "Meridane/run" under the user's cache
    // folder, made so. None when neither can be had.
    static std::optional<QString> PrivateFolder(const SessionEnvironment &session);
    // A folder itself (not a link to one), owned by this process's user, mode 0700.
    static bool IsPrivateFolder(const QString &path);

    // The user the process at the other end of a connected local socket ran as when it
    // connected or began listening; none when the system does not say.
    static std::optional<ucred> PeerCredentials(qintptr socketDescriptor);
    static bool SameUser(const ucred &peer);

signals:
    void restoreRequested();

private:
    struct Connection;

    bool askRunningCopyToRestore();
    bool listen();
    void acceptConnections();
    void readFrom(Connection *connection);
    void drop(Connection *connection);

    QString m_path;
    Descriptor m_listener;
    QSocketNotifier *m_listening = nullptr;
    dev_t m_socketDevice = 0; // the socket file this copy made, told apart from any other
    ino_t m_socketInode = 0;
    std::list<std::unique_ptr<Connection>> m_connections;
};
