#pragma once

#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "ScratchDirectory.h"
#include "TimeProtocolServer.h"
#include "nettime/NetworkTimePage.h"
#include "shell/MainForm.h"
#include "shell/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// The main window as the program builds it, for the tests of its pages: a fake PC clock set
// before the window exists (the creation reads it), a scratch working directory with the
// program's side files, a scratch settings folder and the message boxes collected. The
// server list names 127.0.0.1 only, and the time port refuses unless a test hands it a server
// of its own, so no exchange ever leaves the machine.
struct PageWindow {
    PageWindow()
    {
        dir.copyProgramData();
        dir.write(QStringLiteral("mdhosts.txt"), "127.0.0.1\r\n");
        clock.ticks = 100000; // a counter that has run a while, as on any PC
        services.clock = &clock;
        services.settingsFile = settingsDir.filePath(QStringLiteral("Meridane.ini"));
        services.timePort = refusing.port();
    }

    // Sets the PC clock: local wall time, `offsetSeconds` ahead of UTC.
    void setLocal(QDate date, QTime time, int offsetSeconds = 0)
    {
        clock.setLocal(date, time, offsetSeconds);
    }
    // Sets the PC clock from its UTC instant; local time is `offsetSeconds` ahead.
    void setUtc(const QDateTime &utc, int offsetSeconds = 0)
    {
        clock.utc = utc;
        clock.local = utc.addSecs(offsetSeconds);
    }

    // Creates the window (its creation handler runs).
    TMainForm &build()
    {
        form = std::make_unique<TMainForm>(services);
        // Also when the creation stopped before reading the server list.
        form->Internet->HostList->clear();
        form->Internet->HostList->addItem(QStringLiteral("127.0.0.1"));
        form->Internet->HostList->setCurrentIndex(0);
        return *form;
    }
    // Creates and shows the window (creation and show handlers). The one-second timer the
    // show handler starts is stopped again: the tests call the tick themselves, at the fake
    // clock's instants, and an event loop they wait in must not add ticks of its own.
    TMainForm &start()
    {
        build();
        form->show();
        form->Timer1.stop();
        return *form;
    }

    void writeSettings(const QByteArray &text) const
    {
        QFile file(services.settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
    }
    QByteArray settingsText() const
    {
        QFile file(services.settingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    ScratchDirectory dir;
    MessageCollector messages;
    FakeTimeSource clock;
    RefusingPort refusing;
    QTemporaryDir settingsDir;
    Services services;
    std::unique_ptr<TMainForm> form;
};

// The Time Protocol's count for a UTC instant, worked out here rather than by the program.
inline quint32 ProtocolSeconds(const QDateTime &utc)
{
    return quint32(utc.toSecsSinceEpoch() + 2208988800LL);
}

// Runs `open`, which is expected to bring up a modal window and wait in it. As soon as the
// window is up, `inspect` gets it; whatever `inspect` leaves open is then closed as with the
// title bar's close button. Returns whether a modal window came up at all.
inline bool WhileModal(const std::function<void()> &open,
                       const std::function<void(QWidget *)> &inspect)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll.stop();
        seen = true;
        inspect(modal);
        if (modal->isVisible())
            modal->close();
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

// The windows named `name` that exist now, hidden or shown; windows that were closed to be
// deleted later are counted once that deletion has run.
inline int WindowsNamed(const QString &name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->objectName() == name ? 1 : 0;
    return count;
}
