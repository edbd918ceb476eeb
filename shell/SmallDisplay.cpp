#include "shell/SmallDisplay.h"

#include "widgets/ClassicColours.h"
#include "widgets/Fonts.h"

#include <QCloseEvent>
#include <QFontMetrics>

TForm3::TForm3(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(m_caption);
    setFont(ArialFont(15));
    setFixedSize(493, 42);
    // Where the windowing system lets a program place its windows (X11). A Wayland compositor
    // places it as any new window. It stays a window of its own rather than one of the main
    // window: it is shown exactly while that one is hidden or minimised, and desktops take a
    // window's dependants along when they minimise it.
    move(112, 199);

    for (int i = 0; i < Cities; ++i) {
        auto *group = new QGroupBox(QStringLiteral("city%1").arg(i + 1), this);
        group->setObjectName(QStringLiteral("city%1").arg(i + 1));
        group->setGeometry(i * 82, 1, 81, 40);
        group->setFont(ArialFont(12));
        city[i] = group;

        auto *edit = new QLineEdit(QStringLiteral("CT%1").arg(i + 1), group);
        edit->setObjectName(QStringLiteral("CT%1").arg(i + 1));
        edit->setGeometry(3, i == 0 ? 15 : 14, 75, 23);
        edit->setReadOnly(true);
        edit->setFont(ArialFont(12, true));
        SetClassicColours(edit, ClassicColours::WindowText, QColor(0xC0, 0xDC, 0xC0));
        CT[i] = edit;
        NameClock(i, QStringLiteral("Clock %1").arg(i + 1)); // until its zone is known
    }
}

void TForm3::ShowCity(int row, const QString &zoneName, const QString &clockText)
{
    CT[row]->setText(clockText);
    QGroupBox *group = city[row];
    if (group->title() == zoneName)
        return;
    // A long zone name gets a smaller font rather than being cut off at the box's edge.
    QFont font = ArialFont(12);
    constexpr int smallest = 7;
    const int room = group->width() - 8;
    while (font.pixelSize() > smallest && QFontMetrics(font).horizontalAdvance(zoneName) > room)
        font.setPixelSize(font.pixelSize() - 1);
    group->setFont(font);
    group->setTitle(zoneName);
    group->setToolTip(zoneName);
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
