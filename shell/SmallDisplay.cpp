#include "shell/SmallDisplay.h"

#include "widgets/ClassicColours.h"
#include "widgets/Fonts.h"
#include "widgets/GroupFrame.h"

#include <QCloseEvent>
#include <QFontMetrics>

#include <algorithm>

TForm3::TForm3(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(m_caption);
    setFont(ArialFont(15));
    constexpr int designedHeight = 42;
    setFixedWidth(493);
    // Where the windowing system lets a program place its windows (X11). A Wayland compositor
    // places it as any new window. It stays a window of its own rather than one of the main
    // window: it is shown exactly while that one is hidden or minimised, and desktops take a
    // window's dependants along when they minimise it.
    move(112, 199);

    int bottom = 0;
    for (int i = 0; i < Cities; ++i) {
        auto *group = new QGroupBox(QStringLiteral("city%1").arg(i + 1), this);
        group->setObjectName(QStringLiteral("city%1").arg(i + 1));
        group->setGeometry(i * 82, 1, 81, 40);
        group->setFont(ArialFont(12));
        city[i] = group;
        m_names[size_t(i)] = group->title();

        auto *edit = new QLineEdit(QStringLiteral("CT%1").arg(i + 1), group);
        edit->setObjectName(QStringLiteral("CT%1").arg(i + 1));
        edit->setGeometry(3, i == 0 ? 15 : 14, 75, 23);
        edit->setReadOnly(true);
        edit->setFont(ArialFont(12, true));
        SetClassicColours(edit, ClassicColours::WindowText, QColor(0xC0, 0xDC, 0xC0));
        CT[i] = edit;
        // The edit keeps its place inside the frame; the group and the window grow with it.
        group->resize(group->size().expandedTo(PlaceInFrame(group)));
        bottom = std::max(bottom, group->geometry().bottom());
        NameClock(i, QStringLiteral("Clock %1").arg(i + 1)); // until its zone is known
    }
    setFixedHeight(std::max(designedHeight, bottom + 2));
}

void TForm3::ShowCity(int row, const QString &zoneName, const QString &clockText)
{
    CT[row]->setText(clockText);
    QGroupBox *group = city[row];
    // The caption may show only the name's start; what it was made from is kept.
    if (m_names[size_t(row)] == zoneName)
        return;
    m_names[size_t(row)] = zoneName;
    // A long name is set a pixel or two smaller, but no smaller than still reads easily, and
    // past that it is cut short with an ellipsis within the group's own width.
    QFont font = ArialFont(12);
    constexpr int smallest = 10;
    const int room = GroupTitleRoom(group);
    while (font.pixelSize() > smallest && QFontMetrics(font).horizontalAdvance(zoneName) > room)
        font.setPixelSize(font.pixelSize() - 1);
    group->setFont(font);
    group->setTitle(QFontMetrics(font).elidedText(zoneName, Qt::ElideRight, room));
    group->setToolTip(zoneName);
    group->setAccessibleName(zoneName);
    NameClock(row, zoneName);
}

void TForm3::NameClock(int row, const QString &name)
{
    CT[row]->setAccessibleName(name);
}

void TForm3::SetCaption(const QString &caption)
{
    // A hidden window's title is read by nobody, and each write of it costs X traffic.
    m_caption = caption;
    if (isVisible())
        setWindowTitle(caption);
}

void TForm3::showEvent(QShowEvent *event)
{
    setWindowTitle(m_caption);
    QWidget::showEvent(event);
}

void TForm3::closeEvent(QCloseEvent *event)
{
    // Closing the small display brings the main window back; the window itself stays.
    event->ignore();
    hide();
    emit closed();
}
