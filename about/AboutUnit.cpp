#include "about/AboutUnit.h"

#include "about/AboutBanner.h"
#include "widgets/ClassicColours.h"
#include "widgets/Fonts.h"
#include "widgets/Messages.h"
#include "widgets/ProgramIcon.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <qdrawutil.h>

namespace {
constexpr int clientWidth = 367;
constexpr int clientHeight = 202;
constexpr int bevelWidth = 3;

const QColor navy(0x00, 0x00, 0x80);
const QColor aqua(0x00, 0xff, 0xff);

// A panel in the window colour framed by a lowered outer and a raised inner bevel, so the
// texts sit in a tray set into the window.
class BevelPanel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QPalette colours = palette();
        painter.fillRect(rect(), colours.color(QPalette::Base));
        qDrawShadePanel(&painter, rect(), colours, true, bevelWidth);
        qDrawShadePanel(&painter, rect().adjusted(bevelWidth, bevelWidth, -bevelWidth, -bevelWidth),
                        colours, false, bevelWidth);
    }
};

QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &text,
                  const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

// Each label keeps its size; a text a stand-in font makes too wide is set a little smaller
// rather than cut off.
void setFittedText(QLabel *label, const QFont &font, const QString &text)
{
    label->setText(text);
    FitLabelFont(label, font, {text}, label->width());
}

QFont productNameFont() { return ArialFont(33, true, true); }
QFont versionFont() { return ArialFont(20, true); }
QFont copyrightFont() { return ArialFont(15, true); }
QFont commentFont() { return ArialFont(15, true, true); }
} // namespace

TAboutForm::TAboutForm(QWidget *parent)
    : QDialog(parent),
      openUrl([](const QUrl &address) { return QDesktopServices::openUrl(address); }),
      messageCaption(QGuiApplication::applicationDisplayName())
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    // A tool window without border icons: it closes through OK (or Esc).
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(ProgramWindowIcon());
    setFixedSize(clientWidth, clientHeight);
    setSizeGripEnabled(false);
    setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 13));

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, clientWidth, 174);
    QPalette panelColours = Panel1->palette();
    panelColours.setColor(QPalette::Base, Qt::white);
    Panel1->setPalette(panelColours);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Meridane: world time, Internet time"));
    Image1->setGeometry(6, 6, 355, 79);
    Image1->setScaledContents(true);
    Image1->setPixmap(PaintAboutBanner(Image1->size(), devicePixelRatioF()));

    // The labels are stacked from the panel's bottom edge; the product name reaches up into
    // the banner's light band and is drawn over it. They are made from the top down, the
    // order in which a screen reader goes through them.
    Product_Name = makeLabel(Panel1, "Product_Name", QRect(6, 73, 355, 40),
                             QStringLiteral("Program Name"), productNameFont(), navy);
    Version = makeLabel(Panel1, "Version", QRect(6, 113, 355, 23), QStringLiteral("Version"),
                        versionFont(), Qt::black);
    Copyright = makeLabel(Panel1, "Copyright", QRect(6, 136, 355, 17), QStringLiteral("Copyright"),
                          copyrightFont(), navy);
    Comment = makeLabel(Panel1, "Comment", QRect(6, 153, 355, 15), QStringLiteral("Comment"),
                        commentFont(), Qt::black);
    // The strip is lower than a line of its font; the text sits on its bottom edge so that
    // descenders are drawn whole and only the empty space above the capitals is lost.
    Comment->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QPalette strip = Comment->palette();
    strip.setColor(QPalette::Window, aqua);
    Comment->setPalette(strip);
    Comment->setAutoFillBackground(true);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(8, 177, 145, 24);
    BitBtn1->setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 15));
    SetFaceTextColours(BitBtn1, ClassicColours::WindowText);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    WebButton = new QPushButton(WebSiteGlyph(), QStringLiteral("Tarvik Web Site"), this);
    WebButton->setObjectName(QStringLiteral("WebButton"));
    WebButton->setGeometry(212, 176, 146, 25);
    WebButton->setCursor(Qt::PointingHandCursor);
    WebButton->setAutoDefault(false);
    connect(WebButton, &QPushButton::clicked, this, &TAboutForm::WebButtonClick);

    BitBtn1->setFocus();
}

void TAboutForm::showEvent(QShowEvent *event)
{
    // Centred on the screen rather than over the window that opened it. The frame is known
    // only once the window exists, and it is the frame that is centred.
    if (const QScreen *screen = this->screen()) {
        const QRect frame = frameGeometry();
        move(screen->availableGeometry().center() -
             QPoint((frame.width() - 1) / 2, (frame.height() - 1) / 2));
    }
    QDialog::showEvent(event);
}

void TAboutForm::setCaptions(const AboutCaptions &captions)
{
    setWindowTitle(captions.windowTitle);
    setFittedText(Product_Name, productNameFont(), captions.productName);
    setFittedText(Version, versionFont(), captions.version);
    setFittedText(Copyright, copyrightFont(), captions.copyright);
    setFittedText(Comment, commentFont(), captions.comment);
}

void TAboutForm::WebButtonClick()
{
    const QString address = MakerWebAddress();
    if (openUrl && openUrl(QUrl(address)))
        return;
    ShowMessage({BrowserFailureMessage(address), messageCaption, UserMessage::Kind::Information});
}
