#pragma once

#include "FakeTimeSource.h"
#include "shell/MainForm.h"

#include <QList>
#include <QTime>

// The main window with a counter where the automatic synchronisation would start an
// exchange: it notes the local time of every tick that runs it.
class CountingMainForm : public TMainForm
{
public:
    CountingMainForm(const Services &services, const FakeTimeSource &clock)
        : TMainForm(services), m_fake(clock)
    {
    }
    QList<QTime> synchs;

protected:
    void RunAutoSynch() override { synchs.append(m_fake.local.time()); }

private:
    const FakeTimeSource &m_fake;
};
