#include "pages/EclipseMapWindows.h"

#include "widgets/SharpPictures.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {
constexpr int clientWidth = 632;
constexpr int clientHeight = 448;
} // namespace

TEclipseMapWindow::TEclipseMapWindow(const char *objectName, const QString &title,
                                     const QString &picture, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(title);
    setFixedSize(clientWidth, clientHeight);
    setSizeGripEnabled(false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, clientWidth, clientHeight);
    Image1->setScaledContents(true);
    Image1->setPixmap(LoadSharpPicture(picture, devicePixelRatioF()));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::TForm1(QWidget *parent)
    : TEclipseMapWindow("Form1", QStringLiteral("Total Eclipse Map - 11 August 1999"),
                        QStringLiteral(":/pictures/total-eclipse.png"), parent)
{
}

TForm2::TForm2(QWidget *parent)
    : TEclipseMapWindow("Form2", QStringLiteral("Partial Eclipse Map - 25 December 2000"),
                        QStringLiteral(":/pictures/partial-eclipse.png"), parent)
{
}
