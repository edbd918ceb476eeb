#include "shell/HelpWindow.h"

#include "platform/DataFiles.h"
#include "platform/RegularFile.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
constexpr int initialWidth = 640;
constexpr int initialHeight = 560;

QPointer<THelpWindow> helpWindow;

QString fallbackPage()
{
    const QString folder = QDir::toNativeSeparators(QDir::currentPath()).toHtmlEscaped();
    const QString installed = QDir::toNativeSeparators(InstalledDataFolder()).toHtmlEscaped();
    const QString name = QLatin1String(HelpFileName);
    return QStringLiteral("<html><head><title>Meridane Help</title></head><body>"
                          "<h2>Meridane Help</h2>"
                          "<p>The help file <b>%1</b> could not be found next to the program.</p>"
                          "<p>It should be in the folder Meridane runs from:</p>"
                          "<p><code>%2</code></p>"
                          "<p>or among its installed files:</p>"
                          "<p><code>%3</code></p>"
                          "<p>Put <b>%1</b> there and choose Help &gt; Contents again.</p>"
                          "</body></html>")
        .arg(name, folder, installed);
}
} // namespace

THelpWindow::THelpWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Meridane Help"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    HelpText = new QTextBrowser(this);
    HelpText->setObjectName(QStringLiteral("HelpText"));
    HelpText->setAccessibleName(QStringLiteral("Help text"));
    // "#name" links scroll within the document; web and mail links go to the desktop's
    // browser and mail program, and the help stays where it was.
    HelpText->setOpenLinks(true);
    HelpText->setOpenExternalLinks(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("HelpButtons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HelpText, 1);
    layout->addWidget(buttons);

    resize(initialWidth, initialHeight);
    LoadDocument();
    HelpText->setFocus();
}

void THelpWindow::LoadDocument()
{
    // Read as every file of ours is: a pipe or a device under the name gives the fallback
    // page at once rather than a window that never opens.
    const RegularFileRead file = ReadRegularFile(FindDataFile(QString::fromLatin1(HelpFileName)));
    const QByteArray html = file.read() ? file.bytes : QByteArray();
    m_fallback = html.trimmed().isEmpty();
    HelpText->setHtml(m_fallback ? fallbackPage() : QString::fromUtf8(html));
}

THelpWindow *ShowHelpContents(QWidget *parent)
{
    if (!helpWindow)
        helpWindow = new THelpWindow(parent);
    else if (helpWindow->ShowsFallback())
        helpWindow->LoadDocument();
    helpWindow->setWindowState(helpWindow->windowState() & ~Qt::WindowMinimized);
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
    return helpWindow;
}
