#include "pages/CountdownPage.h"

#include "base/Settings.h"
#include "platform/TextFile.h"
#include "widgets/ClassicColours.h"
#include "widgets/Fonts.h"
#include "widgets/SettingsColor.h"

#include <QVBoxLayout>

namespace {
constexpr int countdownLeft = 18;
constexpr int pageWidth = 522;

QLabel *countdownLabel(QWidget *parent, const char *name, QPoint at)
{
    auto *label = new QLabel(QStringLiteral("Y2K"), parent);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    // The 33-pixel face, smaller where the stand-in font would push the longest texts past
    // the page's edge.
    FitLabelFont(label, WindowsFont(QStringLiteral("Tahoma"), 33),
                 {QStringLiteral("23 Hours 59 Minutes 60 Seconds"),
                  QStringLiteral("99 Years 11 Months  31 Days")},
                 pageWidth - countdownLeft);
    SetFaceTextColours(label, ColorFromSetting(Settings::Blue));
    label->adjustSize();
    return label;
}
} // namespace

TCountdownPage::TCountdownPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Y2K"));

    Label8 = new QLabel(QString::fromLatin1(CountdownRunningHeading), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setGeometry(5, 9, 386, 16);
    Label8->setFont(ArialFont(13));
    Label8->setMinimumWidth(Label8->sizeHint().width()); // the stand-in font may be wider
    Label8->adjustSize();

    Y2KMonthCountDown = countdownLabel(this, "Y2KMonthCountDown", {countdownLeft, 38});
    Y2KCountDown = countdownLabel(this, "Y2KCountDown", {countdownLeft, 85});
    Y2KCountDown->setAlignment(Qt::AlignCenter);

    y2knote = new QPlainTextEdit(this);
    y2knote->setObjectName(QStringLiteral("y2knote"));
    y2knote->setAccessibleName(QStringLiteral("Y2K notes"));
    y2knote->setTabChangesFocus(true); // editable, but Tab leaves it
    y2knote->setFont(ArialFont(13));
    y2knote->setFixedHeight(75);
    y2knote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(y2knote);
}

const CountdownFields &TCountdownPage::ComputeCountdown(QDate date, QTime time)
{
    m_fields = ::ComputeCountdown(date, time);
    return m_fields;
}

void TCountdownPage::WriteCountdownTexts()
{
    const CountdownTexts texts = MakeCountdownTexts(m_fields);
    if (Label8->text() != texts.heading) {
        Label8->setText(texts.heading);
        Label8->adjustSize();
    }
    Y2KMonthCountDown->setText(texts.monthCountDown);
    Y2KMonthCountDown->adjustSize();
    Y2KCountDown->setText(texts.countDown);
    Y2KCountDown->adjustSize();
}

void TCountdownPage::LoadSideText()
{
    y2knote->setPlainText(ReadTextFileLines(QStringLiteral("y2k.txt")).join(QLatin1Char('\n')));
}

void TCountdownPage::LoadSettings(const Settings &stored)
{
    SetFontColor(Y2KCountDown, ColorFromSetting(stored.Y2KCountDownColor));
    SetFontColor(Y2KMonthCountDown, ColorFromSetting(stored.Y2KMonthCountDownColor));
}

void TCountdownPage::SaveSettings(Settings &current) const
{
    current.Y2KCountDownColor = SettingFromColor(FontColor(Y2KCountDown));
    current.Y2KMonthCountDownColor = SettingFromColor(FontColor(Y2KMonthCountDown));
}
