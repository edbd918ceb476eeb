#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QStringList>

// A stand-in for the desktop's StatusNotifierWatcher: it takes items in and keeps them, so
// a test sees the program's tray icon register and can reach it.
class StatusNotifierWatcher : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)

public:
    // A registered item: the connection that serves it and its object path.
    struct Item {
        QString service;
        QString path;
    };
    QList<Item> items;

    // Serves this watcher on `bus` under the watcher's well-known name.
    bool serveOn(QDBusConnection bus)
    {
        return bus.registerObject(QStringLiteral("/StatusNotifierWatcher"),
                                  QStringLiteral("org.kde.StatusNotifierWatcher"), this,
                                  QDBusConnection::ExportAllSlots |
                                      QDBusConnection::ExportAllSignals |
                                      QDBusConnection::ExportAllProperties) &&
               bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredItems() const
    {
        QStringList result;
        for (const Item &item : items)
            result << item.service + item.path;
        return result;
    }

public slots:
    void RegisterStatusNotifierItem(const QString &serviceOrPath)
    {
        // A bare path names an object of the caller; a bus name has the object at the
        // usual path.
        Item item;
        if (serviceOrPath.startsWith(QLatin1Char('/')))
            item = {message().service(), serviceOrPath};
        else
            item = {serviceOrPath, QStringLiteral("/StatusNotifierItem")};
        items << item;
        emit StatusNotifierItemRegistered(item.service + item.path);
    }
    void RegisterStatusNotifierHost(const QString &) {}

signals:
    void StatusNotifierItemRegistered(const QString &item);
    void StatusNotifierItemUnregistered(const QString &item);
    void StatusNotifierHostRegistered();
};
