#include "pages/AstronomicalPage.h"

#include "base/CFormat.h"
#include "base/Failure.h"
#include "pages/EclipseMapWindows.h"
#include "pages/LunarEclipses.h"
#include "pages/MeteorShowers.h"
#include "pages/MoonPhase.h"
#include "platform/DataFiles.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "widgets/ClassicColours.h"
#include "widgets/FocusMark.h"
#include "widgets/Fonts.h"
#include "widgets/GroupFrame.h"
#include "widgets/Hint.h"
#include "widgets/SharpPictures.h"
#include "widgets/TabBarStyle.h"

#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QPalette colours(const QWidget *control, const QColor &background, const QColor &text)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

// A memo's own colours are those of its text and the field behind it. The window roles stay
// the desktop's: its scroll bar draws its arrows in the window text colour and its buttons in
// the button colour, and must read as every other scroll bar does.
QPalette textColours(const QWidget *control, const QColor &background, const QColor &text)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    return palette;
}

QPlainTextEdit *memo(QWidget *parent, const char *name, const QString &spokenName,
                     const QColor &background, const QColor &text, int pixels)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(spokenName);
    // Editable or not, a memo is one stop on the way through the page: Tab goes on to the
    // next control rather than into the text.
    edit->setTabChangesFocus(true);
    edit->setPalette(textColours(edit, background, text));
    edit->setFont(ArialFont(pixels));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
}

// A tab filled by one group box of the same caption, as each sub-page is.
QGroupBox *tabGroup(QTabWidget *pages, QWidget *tab, const char *tabName, const char *caption,
                    const char *groupName, const char *hint)
{
    tab->setObjectName(QLatin1String(tabName));
    auto *group = new QGroupBox(QLatin1String(caption), tab);
    group->setObjectName(QLatin1String(groupName));
    SetHint(group, QLatin1String(hint));
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    pages->addTab(tab, QLatin1String(caption));
    return group;
}

void setLines(QPlainTextEdit *memo, const QStringList &lines)
{
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}
} // namespace

// The pictures are compiled into a static library, whose resources the linker keeps only
// when something refers to them.
static void LoadBuiltInPictures()
{
    Q_INIT_RESOURCE(pictures);
}

TAstronomicalPage::TAstronomicalPage(QWidget *parent) : QWidget(parent)
{
    LoadBuiltInPictures();
    setObjectName(QStringLiteral("Astronomical"));

    Label9 = new QLabel(QStringLiteral("UTC:"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->move(286, 8);

    UTC = new QLabel(QStringLiteral("00:00"), this);
    UTC->setObjectName(QStringLiteral("UTC"));
    UTC->setFont(ArialFont(27, true));
    SetFaceTextColours(UTC, ClassicColours::Navy);
    UTC->setGeometry(328, 1, 150, 30);

    AstroPages = new QTabWidget(this);
    AstroPages->setObjectName(QStringLiteral("AstroPages"));
    AstroPages->setGeometry(0, 29, 522, 193);
    AstroPages->setTabPosition(QTabWidget::South);
    UseTabBarStyle(AstroPages);
    AstroPages->setFont(ArialFont(13));
    AstroPages->setAccessibleName(QStringLiteral("Astronomical pages"));

    BuildLunarPage();
    BuildSolarPage();
    BuildMeteorPage();
    AstroPages->setCurrentWidget(LunarPage);
    // The sub-pages' children keep the layout's places inside their groups' frames; the
    // sub-pages grow as much as that needs, and the page with them.
    Lunar->setMinimumHeight(PlaceInFrame(Lunar).height());
    SolarGroup->setMinimumHeight(PlaceInFrame(SolarGroup).height());
    AstroPages->resize(AstroPages->width(),
                       std::max(AstroPages->height(), AstroPages->minimumSizeHint().height()));
    setMinimumSize(AstroPages->geometry().right() + 1, AstroPages->geometry().bottom() + 1);
}

void TAstronomicalPage::BuildLunarPage()
{
    LunarPage = new QWidget;
    Lunar = tabGroup(AstroPages, LunarPage, "LunarPage", "Lunar", "Lunar", "Lunar information");

    MoonPhase = new QLabel(Lunar);
    MoonPhase->setObjectName(QStringLiteral("MoonPhase"));
    MoonPhase->setGeometry(7, 15, 121, 108);
    MoonPhase->setScaledContents(true);
    MoonPhase->setPixmap(LoadSharpPicture(QStringLiteral(":/pictures/moon.png"), devicePixelRatioF()));
    SetHint(MoonPhase, QStringLiteral("Current lunar phase"));

    LunarMemo = memo(Lunar, "LunarMemo", QStringLiteral("Lunar notes"), Qt::black, Qt::white, 15);
    LunarMemo->setGeometry(138, 12, 370, 110);
    LunarMemo->setReadOnly(true);
    // Read-only, it shows no caret: the mark alone says that Tab has stopped here.
    new FocusMark(LunarMemo);
    SetHint(LunarMemo, QStringLiteral("Lunar trivia"));

    Label7 = new QLabel(QStringLiteral("Next eclipse"), Lunar);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->move(259, 132);

    // The next lunar eclipse as the page was first written; the tick replaces it once that
    // instant has passed.
    StaticText1 = new QLabel(QStringLiteral("1/21/00 4:47:13 UTC"), Lunar);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(334, 128, 151, 24);
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText1->setAutoFillBackground(true);
    StaticText1->setPalette(colours(StaticText1, Qt::black, QColor(192, 192, 192)));
    FitLabelFont(StaticText1, ArialFont(17, true), {StaticText1->text()}, StaticText1->width());
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TAstronomicalPage::ShowNextEclipse(const QDateTime &utcNow)
{
    const qint64 now = utcNow.toSecsSinceEpoch();
    if (m_eclipseShownFrom <= now && now <= m_eclipseShownUntil)
        return;
    const NextEclipseText next = NextLunarEclipseText(utcNow);
    m_eclipseShownFrom = next.validFrom;
    m_eclipseShownUntil = next.validUntil;
    if (next.caption == StaticText1->text())
        return;
    // Sized so that the caption first written keeps its font, and a wider date still fits.
    FitLabelFont(StaticText1, ArialFont(17, true), {FirstEclipseCaption(), next.caption},
                 StaticText1->width());
    StaticText1->setText(next.caption);
}

void TAstronomicalPage::BuildSolarPage()
{
    Solar = new QWidget;
    SolarGroup = tabGroup(AstroPages, Solar, "Solar", "Solar", "SolarGroup", "Solar information");

    Image1 = new QLabel(SolarGroup);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(9, 15, 109, 102);
    Image1->setScaledContents(true);
    Image1->setPixmap(ShownPicture(QStringLiteral(":/pictures/sun.png"), Image1->size(),
                                   devicePixelRatioF()));

    // Editable, but what is typed there is not kept.
    SolarMemo = memo(SolarGroup, "SolarMemo", QStringLiteral("Solar notes"), Qt::yellow, Qt::black, 15);
    SolarMemo->setGeometry(126, 13, 383, 106);

    // The map itself is large; the glyph keeps only a thumbnail of it.
    const QIcon mapGlyph(ShownPicture(QStringLiteral(":/pictures/total-eclipse.png"),
                                      QSize(30, 21), devicePixelRatioF(), Qt::KeepAspectRatio));
    EclipseMap = new QPushButton(QStringLiteral("Eclipse Map"), SolarGroup);
    EclipseMap->setObjectName(QStringLiteral("EclipseMap"));
    EclipseMap->setGeometry(8, 125, 200, 31);
    PartialEclipseMap = new QPushButton(QStringLiteral("Partial Eclipse Map"), SolarGroup);
    PartialEclipseMap->setObjectName(QStringLiteral("PartialEclipseMap"));
    PartialEclipseMap->setGeometry(218, 126, 199, 31);
    for (QPushButton *button : {EclipseMap, PartialEclipseMap}) {
        button->setIcon(mapGlyph);
        button->setIconSize(QSize(30, 21));
    }
    connect(EclipseMap, &QPushButton::clicked, this, &TAstronomicalPage::EclipseMapClick);
    connect(PartialEclipseMap, &QPushButton::clicked, this,
            &TAstronomicalPage::PartialEclipseMapClick);
}

void TAstronomicalPage::BuildMeteorPage()
{
    MeteorShowers = new QWidget;
    Meteoric = tabGroup(AstroPages, MeteorShowers, "MeteorShowers", "Meteoric", "Meteoric",
                        "The known major meteor showers");
    // The group's caption is "Meteoric", as is the tab's; only the tab's object name differs.
    AstroPages->setTabText(AstroPages->indexOf(MeteorShowers), QStringLiteral("Meteoric"));

    MeteorMemo = memo(Meteoric, "MeteorMemo", QStringLiteral("Meteoric notes"), Qt::black, Qt::cyan, 15);
    MeteorMemo->setFixedHeight(52);

    MeteorPages = new QTabWidget(Meteoric);
    MeteorPages->setObjectName(QStringLiteral("MeteorPages"));
    MeteorPages->setFont(ArialFont(12));
    MeteorPages->setUsesScrollButtons(true);
    MeteorPages->setAccessibleName(QStringLiteral("Meteor showers"));
    UseTabBarStyle(MeteorPages);
    for (const MeteorShower &shower : ::MeteorShowers()) {
        auto *tab = new QWidget;
        tab->setObjectName(QLatin1String(shower.name));
        tab->setProperty("Tag", shower.tag);
        auto *lines = new QPlainTextEdit(tab);
        lines->setObjectName(QLatin1String(shower.memoName));
        lines->setReadOnly(true);
        new FocusMark(lines); // no caret to show the focus
        lines->setTabChangesFocus(true);
        lines->setAccessibleName(QLatin1String(shower.caption) + QStringLiteral(" details"));
        lines->setFrameStyle(QFrame::NoFrame);
        lines->setPalette(
            textColours(lines, ClassicColours::ButtonFace, ClassicColours::WindowText));
        lines->setFont(ArialFont(shower.fontPixels));
        setLines(lines, shower.lines);
        auto *tabLayout = new QVBoxLayout(tab);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        tabLayout->addWidget(lines);
        MeteorPages->addTab(tab, QLatin1String(shower.caption));
    }

    IndentGroupTitle(Meteoric);
    auto *layout = new QVBoxLayout(Meteoric);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(MeteorMemo);
    layout->addWidget(MeteorPages, 1);
}

void TAstronomicalPage::ShowMoonPhase(quint32 secondsSince1900)
{
    const QString name = MoonPictureName(MoonPhaseIndex(secondsSince1900));
    // Read as every file of ours is, so a pipe or a device under the name cannot hold up the
    // start; a moon picture is a small bitmap, well inside the files' bound.
    const RegularFileRead file = ReadRegularFile(FindDataFile(name));
    QPixmap picture;
    if (!file.read() || !picture.loadFromData(file.bytes, "BMP"))
        throw Failure(cformat("Cannot open file %s", name.toUtf8().constData()));
    // Where the screen scales up, the same phase drawn at twice the size, if it lies beside
    // the bitmap; without it the bitmap is shown enlarged.
    if (WantsTwiceSize(MoonPhase->devicePixelRatioF())) {
        const RegularFileRead large = ReadRegularFile(FindDataFile(TwiceSizeName(name)));
        QPixmap sharp;
        if (large.read() && sharp.loadFromData(large.bytes, "PNG")) {
            sharp.setDevicePixelRatio(2.0);
            picture = sharp;
        }
    }
    MoonPhase->setPixmap(picture);
}

void TAstronomicalPage::SelectMeteorTab(int month)
{
    MeteorPages->setCurrentIndex(MeteorTabForMonth(month));
}

void TAstronomicalPage::LoadSideTexts()
{
    setLines(LunarMemo, ReadTextFileLines(QStringLiteral("moon.txt")));
    setLines(SolarMemo, ReadTextFileLines(QStringLiteral("sun.txt")));
    setLines(MeteorMemo, ReadTextFileLines(QStringLiteral("Meteor.txt")));
}

void TAstronomicalPage::EclipseMapClick()
{
    // A fresh window each time, gone when it closes. The main window waits; its timers go on.
    TForm1 Form1(window());
    Form1.exec();
}

void TAstronomicalPage::PartialEclipseMapClick()
{
    TForm2 Form2(window());
    Form2.exec();
}
