// The floor that bench/peers reads Meridane's figures beside: the least a Qt Widgets clock
// can be. One QLabel in 28-point type, rewritten by a precise single-shot timer that is
// armed afresh for just after each second of the wall clock. Its first tick also writes the
// time into the icon name, so that the bench sees that tick the way it sees Meridane's.
#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <QTimer>

namespace {
int MsToNextSecond()
{
    return 1000 - static_cast<int>(QDateTime::currentMSecsSinceEpoch() % 1000) + 2;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("Minimal Qt clock"));
    QFont font = label.font();
    font.setPointSize(28);
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
    label.setMinimumWidth(260);

    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    const auto tick = [&] {
        label.setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        timer.start(MsToNextSecond());
    };
    QObject::connect(&timer, &QTimer::timeout, tick);
    tick();
    label.setWindowIconText(QStringLiteral("Minimal Qt clock - ") + label.text());
    label.show();
    return QApplication::exec();
}
