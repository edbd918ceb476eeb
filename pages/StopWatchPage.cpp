#include "pages/StopWatchPage.h"

#include "base/TimeSource.h"
#include "widgets/FocusMark.h"
#include "widgets/Fonts.h"
#include "widgets/Hint.h"

#include <QStyle>

namespace {
ClockLabel *display(QWidget *parent, const char *name, QRect geometry, const QColor &background,
                    const QColor &text, const QFont &font)
{
    auto *label = new ClockLabel(QStringLiteral("00"), parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    // A fixed size: a new text asks nobody to lay anything out again.
    label->setFixedSize(geometry.size());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText); // digits: nothing to look for markup in
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &hint,
                    QRect geometry)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setGeometry(geometry);
    if (!hint.isEmpty())
        SetHint(pushButton, hint);
    return pushButton;
}
} // namespace

TStopWatchPage::TStopWatchPage(const TimeSource &clock, QWidget *parent)
    : QWidget(parent), m_clock(clock)
{
    setObjectName(QStringLiteral("StopWatch"));

    SWTime = display(this, "SWTime", {3, 5, 171, 37}, Qt::black, QColor(192, 192, 192),
                     WindowsFont(QStringLiteral("MS Sans Serif"), 28, true));
    SetHint(SWTime, QStringLiteral("Running Time"));
    // A hundred new texts a second: each is drawn as it is set, not on a later turn of the
    // event loop, unless the screen's last frame already had one.
    SWTime->setPaintsAtOnce(true);
    LapTime = display(this, "LapTime", {227, 9, 171, 33}, QColor(128, 128, 128), Qt::white,
                      WindowsFont(QStringLiteral("MS Sans Serif"), 27));

    Start = button(this, "Start", QStringLiteral("Start"), QStringLiteral("Press to start"),
                   {3, 52, 92, 31});
    Stop = button(this, "Stop", QStringLiteral("Stop"), QStringLiteral("Press to stop"),
                  {105, 52, 92, 31});
    Lap = button(this, "Lap", QStringLiteral("Lap"), QStringLiteral("Press for interim times"),
                 {227, 52, 92, 31});
    Reset = button(this, "Reset", QStringLiteral("Reset"),
                   QStringLiteral("Press to reset all counters"), {170, 96, 92, 30});
    // Enter presses the focused button, or Start when the focus is elsewhere on the window.
    for (QPushButton *pushButton : {Start, Stop, Lap, Reset})
        pushButton->setAutoDefault(true);
    Start->setDefault(true);
    // The default button is outlined as a focused one is, focus or not: the mark shows when
    // Tab has reached it.
    new FocusMark(Start);
    setTabOrder(Start, Stop);
    setTabOrder(Stop, Lap);
    setTabOrder(Lap, Reset);

    connect(Start, &QPushButton::clicked, this, &TStopWatchPage::StartClick);
    connect(Stop, &QPushButton::clicked, this, &TStopWatchPage::StopClick);
    connect(Lap, &QPushButton::clicked, this, &TStopWatchPage::LapClick);
    connect(Reset, &QPushButton::clicked, this, &TStopWatchPage::ResetClick);

    Timer2.setInterval(SeenInterval);
    Timer2.setTimerType(Qt::PreciseTimer);
    connect(&Timer2, &QTimer::timeout, this, &TStopWatchPage::Timer2Timer);
}

void TStopWatchPage::ResetTexts()
{
    LapTime->setText(StopwatchCounters::ResetText());
    SWTime->setText(StopwatchCounters::ResetText());
}

void TStopWatchPage::DisableStopButton()
{
    Stop->setEnabled(false);
}

bool TStopWatchPage::PressDefaultButton()
{
    if (!isVisible() || !Start->isEnabled())
        return false;
    Start->click();
    return true;
}

void TStopWatchPage::StartClick()
{
    Start->setEnabled(false);
    Stop->setEnabled(true);
    Timer2.start(Seen() ? SeenInterval : UnseenInterval);
}

void TStopWatchPage::StopClick()
{
    Start->setEnabled(true);
    Stop->setEnabled(false);
    Timer2.stop();
    SWTime->paintPending(); // the time it stopped at, not the frame before
}

void TStopWatchPage::LapClick()
{
    LapTime->setText(Counters.Text());
}

void TStopWatchPage::ResetClick()
{
    Counters.Reset();
    LapTime->setText(StopwatchCounters::ResetText());
    SWTime->setText(StopwatchCounters::ResetText());
}

void TStopWatchPage::Timer2Timer()
{
    const quint32 now = m_clock.tickCount();
    Counters.Tick(now);
    SWTime->setTextPaced(Counters.Text(), now);
}

void TStopWatchPage::ResumeTimer()
{
    Timer2.start(Seen() ? SeenInterval : UnseenInterval);
}

void TStopWatchPage::CatchUp()
{
    if (IsRunning())
        Timer2Timer();
}

bool TStopWatchPage::Seen() const
{
    return isVisible() && !window()->isMinimized();
}

void TStopWatchPage::FollowWindowState()
{
    FollowVisibility(Seen());
}

void TStopWatchPage::FollowVisibility(bool seen)
{
    if (!Timer2.isActive() || Timer2.interval() == (seen ? SeenInterval : UnseenInterval))
        return;
    if (seen)
        Timer2Timer(); // current before the page is drawn
    Timer2.start(seen ? SeenInterval : UnseenInterval);
}

void TStopWatchPage::SetGlyphs()
{
    // The four buttons carry glyphs of one family, the style's media controls, which follow
    // the desktop's icon theme where it has them and grey out by themselves when disabled.
    // Looked up in the theme when the page is first shown, not while the window starts.
    const struct {
        QPushButton *button;
        QStyle::StandardPixmap glyph;
        const char *themeIcon;
    } glyphs[] = {
        {Start, QStyle::SP_MediaPlay, "media-playback-start"},
        {Stop, QStyle::SP_MediaStop, "media-playback-stop"},
        {Lap, QStyle::SP_MediaSkipForward, "media-skip-forward"},
        {Reset, QStyle::SP_MediaSkipBackward, "media-skip-backward"},
    };
    for (const auto &entry : glyphs)
        entry.button->setIcon(QIcon::fromTheme(QLatin1String(entry.themeIcon),
                                               style()->standardIcon(entry.glyph)));
    m_glyphsSet = true;
}

void TStopWatchPage::showEvent(QShowEvent *event)
{
    if (!m_glyphsSet)
        SetGlyphs();
    QWidget::showEvent(event);
    FollowVisibility(Seen());
}

void TStopWatchPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    FollowVisibility(false);
}
