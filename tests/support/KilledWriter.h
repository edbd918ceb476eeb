#pragma once

#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Kills a writer at random moments, `rounds` times. Each round forks a child that calls
// write(1), write(2), ... without end, waits until the first call has returned, lets it go
// on for up to `longestMs` milliseconds and kills it with SIGKILL, so that most kills land
// in the middle of some write. Then check() looks at what is on disk; it must find the
// last whole write or the one before it, never a mix.
//
// The child runs the program's real code in a copy of this process; it never returns to
// the test and leaves by _exit, so nothing of the test's runs twice.
template <typename Write, typename Check>
void KillWriterAtRandom(int rounds, int longestMs, Write write, Check check)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int round = 0; round < rounds; ++round) {
        int ready[2];
        QCOMPARE(::pipe2(ready, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(ready[0]);
            try {
                for (int generation = 1;; ++generation) {
                    write(generation);
                    if (generation == 1) {
                        const char started = 1;
                        if (::write(ready[1], &started, 1) != 1)
                            ::_exit(3);
                    }
                }
            } catch (...) {
                ::_exit(2); // a write failed: the round's status shows it
            }
        }
        ::close(ready[1]);
        char started = 0;
        const ssize_t got = ::read(ready[0], &started, 1);
        ::close(ready[0]);
        if (got == 1)
            ::usleep(useconds_t(random.bounded(longestMs * 1000)));
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        const QByteArray where = "round " + QByteArray::number(round) + " of seed " +
                                 QByteArray::number(seed);
        QVERIFY2(got == 1, "the writer's first write never ended: " + where);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                 "the writer stopped by itself: " + where);
        check(where);
        if (QTest::currentTestFailed())
            return;
    }
}
