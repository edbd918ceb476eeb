#include "ScopedEnvironment.h"
#include "ScratchDirectory.h"
#include "shell/HelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QKeySequence>
#include <QMetaEnum>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <QTextBlock>
#include <QTextBrowser>

namespace {
QString sourceHelpFile()
{
    return qEnvironmentVariable("MERIDANE_SOURCE_DIR") + QStringLiteral("/data/") +
           QLatin1String(HelpFileName);
}

QString readSourceHelpFile()
{
    QFile file(sourceHelpFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList captures(const QString &text, const QString &pattern)
{
    QStringList found;
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    for (auto match = expression.globalMatch(text); match.hasNext();)
        found << match.next().captured(1);
    return found;
}

// A stretch of the rendered document: a link (by its target) or an anchor (by its name).
struct Fragment {
    int position = -1;
    int length = 0;
};

Fragment findFragment(const QTextDocument *document, const QString &href, const QString &anchor)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if ((!href.isEmpty() && format.anchorHref() == href) ||
                (!anchor.isEmpty() && format.anchorNames().contains(anchor)))
                return {fragment.position(), fragment.length()};
        }
    }
    return {};
}

QSet<QString> renderedAnchorNames(const QTextDocument *document)
{
    QSet<QString> names;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString &name : it.fragment().charFormat().anchorNames())
                names.insert(name);
    return names;
}

// Scrolls a link into view and clicks the middle of it, as the user would.
void clickLink(QTextBrowser *browser, const QString &href)
{
    const Fragment link = findFragment(browser->document(), href, {});
    QVERIFY2(link.position >= 0, qPrintable(QStringLiteral("no link to ") + href));
    QTextCursor cursor(browser->document());
    cursor.setPosition(link.position + link.length / 2);
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();
    const QPoint middle = browser->cursorRect(cursor).center();
    QCOMPARE(browser->anchorAt(middle), href);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, middle);
}

// Receives the links the help hands to the desktop.
class DesktopLinks : public QObject
{
    Q_OBJECT
public:
    DesktopLinks()
    {
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~DesktopLinks() override
    {
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};
} // namespace

class HelpWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void showsTheHelpFileFromTheWorkingDirectory();
    void everyLinkInTheFileHasItsAnchor();
    void internalLinksScrollToTheirSection();
    void webLinksGoToTheDesktopBrowser();
    void oneWindowServesEveryCallAndEscHidesIt();
    void unreadableHelpFileShowsWhereItBelongs_data();
    void unreadableHelpFileShowsWhereItBelongs();
    void helpFilePutInPlaceLaterIsFound();
    void installedHelpFileServesAnyFolder();
    void keyTableListsEveryKeyTheProgramHandles();
    void helpExplainsThePlanner();
};

void HelpWindowTest::showsTheHelpFileFromTheWorkingDirectory()
{
    ScratchDirectory scratch;
    scratch.copyProgramData();
    QWidget owner;

    THelpWindow *window = ShowHelpContents(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QCOMPARE(window->windowTitle(), QStringLiteral("Meridane Help"));
    QVERIFY(!window->ShowsFallback());
    QVERIFY(!window->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(window->size(), QSize(640, 560));
    QVERIFY(window->minimumSize().width() < 640 && window->maximumSize().width() > 640);

    QTextBrowser *browser = window->findChild<QTextBrowser *>(QStringLiteral("HelpText"));
    QCOMPARE(browser, window->HelpText);
    QCOMPARE(browser->documentTitle(), QStringLiteral("Meridane Help"));
    const QString text = browser->toPlainText();
    for (const char *heading : {"Contents", "The main window", "Setting the PC clock on Linux",
                                "The tray icon and the small display", "Keyboard"})
        QVERIFY2(text.contains(QLatin1String(heading)), heading);
    // Markup that Qt did not understand would show as text.
    QVERIFY(!text.contains(QLatin1Char('<')));
    QVERIFY(!text.contains(QStringLiteral("&gt;")));
}

void HelpWindowTest::everyLinkInTheFileHasItsAnchor()
{
    const QString html = readSourceHelpFile();
    QVERIFY(!html.isEmpty());

    const QStringList links = captures(html, QString::fromUtf8(R"re(href\s*=\s*"#([^"]*)")re"));
    const QStringList anchors =
        captures(html, QString::fromUtf8(R"re(\b(?:name|id)\s*=\s*"([^"]*)")re"));
    QVERIFY(links.size() >= 10);
    for (const QString &link : links)
        QVERIFY2(anchors.contains(link), qPrintable(QStringLiteral("#") + link));
    QCOMPARE(QSet<QString>(anchors.begin(), anchors.end()).size(), anchors.size());

    // The contents list names every section.
    const QString contents = html.section(QStringLiteral("name=\"contents\""), 1)
                                 .section(QStringLiteral("</ul>"), 0, 0);
    const QStringList sections =
        captures(html, QString::fromUtf8(R"re(<h2>\s*<a name="([^"]*)")re"));
    QVERIFY(sections.size() >= 8);
    for (const QString &section : sections) {
        if (section != QLatin1String("contents"))
            QVERIFY2(contents.contains(QStringLiteral("href=\"#%1\"").arg(section)),
                     qPrintable(section));
    }

    // Qt's reader takes the same anchors from the file.
    ScratchDirectory scratch;
    scratch.copyProgramData();
    QWidget owner;
    const QSet<QString> rendered = renderedAnchorNames(ShowHelpContents(&owner)->HelpText->document());
    for (const QString &link : links)
        QVERIFY2(rendered.contains(link), qPrintable(QStringLiteral("#") + link));
}

void HelpWindowTest::internalLinksScrollToTheirSection()
{
    ScratchDirectory scratch;
    scratch.copyProgramData();
    QWidget owner;
    THelpWindow *window = ShowHelpContents(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTextBrowser *browser = window->HelpText;
    QScrollBar *scroll = browser->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);

    const QStringList links =
        captures(readSourceHelpFile(), QString::fromUtf8(R"re(href\s*=\s*"#([^"]*)")re"));
    QVERIFY(!links.isEmpty());
    const int lineHeight = browser->fontMetrics().height();
    for (const QString &target : links) {
        clickLink(browser, QLatin1Char('#') + target);
        if (QTest::currentTestFailed())
            return;
        const Fragment anchor = findFragment(browser->document(), {}, target);
        QVERIFY2(anchor.position >= 0, qPrintable(target));
        QTextCursor at(browser->document());
        at.setPosition(anchor.position);
        const QRect shown = browser->cursorRect(at);
        // Its section starts at the top of the view, or as near as the end of the document
        // lets it.
        QVERIFY2(shown.top() >= 0 && shown.bottom() <= browser->viewport()->height(),
                 qPrintable(target));
        QVERIFY2(shown.top() < 3 * lineHeight || scroll->value() == scroll->maximum(),
                 qPrintable(target));
        QVERIFY(!window->ShowsFallback());
        QCOMPARE(browser->documentTitle(), QStringLiteral("Meridane Help"));
    }
}

void HelpWindowTest::webLinksGoToTheDesktopBrowser()
{
    ScratchDirectory scratch;
    scratch.copyProgramData();
    QWidget owner;
    THelpWindow *window = ShowHelpContents(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTextBrowser *browser = window->HelpText;
    const QString before = browser->toPlainText();

    const QStringList external =
        captures(readSourceHelpFile(), QString::fromUtf8(R"re(href\s*=\s*"((?:https?|mailto):[^"]*)")re"));
    QVERIFY(!external.isEmpty());
    DesktopLinks desktop;
    clickLink(browser, external.first());
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl(external.first())});
    // The help stays as it was rather than trying to show the web page itself.
    QCOMPARE(browser->toPlainText(), before);
}

void HelpWindowTest::oneWindowServesEveryCallAndEscHidesIt()
{
    ScratchDirectory scratch;
    scratch.copyProgramData();
    QWidget owner;
    const auto helpWindows = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<THelpWindow *>(widget) ? 1 : 0;
        return count;
    };

    THelpWindow *first = ShowHelpContents(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(ShowHelpContents(&owner), first);
    QCOMPARE(helpWindows(), 1);

    QTest::keyClick(first->HelpText, Qt::Key_Escape);
    QVERIFY(!first->isVisible());
    QCOMPARE(helpWindows(), 1);

    first->showMinimized();
    QCOMPARE(ShowHelpContents(&owner), first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isMinimized());
    QCOMPARE(helpWindows(), 1);
}

void HelpWindowTest::unreadableHelpFileShowsWhereItBelongs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("empty") << QStringLiteral("empty");
    QTest::newRow("a folder by that name") << QStringLiteral("folder");
    QTest::newRow("a named pipe, which would wait for a writer") << QStringLiteral("pipe");
}

void HelpWindowTest::unreadableHelpFileShowsWhereItBelongs()
{
    QFETCH(QString, kind);
    ScratchDirectory scratch;
    if (kind == QLatin1String("empty"))
        scratch.write(QLatin1String(HelpFileName), " \n");
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(QLatin1String(HelpFileName)));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(HelpFileName, 0600), 0);
    QWidget owner;

    THelpWindow *window = ShowHelpContents(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->ShowsFallback());
    QCOMPARE(window->windowTitle(), QStringLiteral("Meridane Help"));
    const QString text = window->HelpText->toPlainText();
    QVERIFY(text.contains(QStringLiteral("meridane-help.html")));
    QVERIFY(text.contains(QStringLiteral("could not be found next to the program")));
    QVERIFY(text.contains(QDir::toNativeSeparators(QDir::currentPath())));
}

void HelpWindowTest::helpFilePutInPlaceLaterIsFound()
{
    ScratchDirectory scratch;
    QWidget owner;
    THelpWindow *window = ShowHelpContents(&owner);
    QVERIFY(window->ShowsFallback());

    QVERIFY(QFile::copy(sourceHelpFile(), QLatin1String(HelpFileName)));
    QCOMPARE(ShowHelpContents(&owner), window);
    QVERIFY(!window->ShowsFallback());
    QVERIFY(window->HelpText->toPlainText().contains(QStringLiteral("Synchronising with a time server")));
}

void HelpWindowTest::installedHelpFileServesAnyFolder()
{
    // Started from the desktop's menu, the working directory holds no help file.
    ScratchDirectory scratch;
    QTemporaryDir installed;
    QWidget owner;
    {
        ScopedEnvironment folder("MERIDANE_DATA_DIR", installed.path().toUtf8());
        THelpWindow *window = ShowHelpContents(&owner);
        QVERIFY(window->ShowsFallback());
        QVERIFY(window->HelpText->toPlainText().contains(installed.path()));
    }
    ScopedEnvironment folder("MERIDANE_DATA_DIR", QFileInfo(sourceHelpFile()).path().toUtf8());
    THelpWindow *window = ShowHelpContents(&owner);
    QVERIFY(!window->ShowsFallback());
    QVERIFY(window->HelpText->toPlainText().contains(QStringLiteral("Synchronising with a time server")));
}

namespace {
// The keys of the help's key table, as written in bold: "Ctrl+Page Down", "Shift+F10", "Enter".
QSet<QString> keyTableEntries()
{
    const QString help = readSourceHelpFile();
    const qsizetype start = help.indexOf(QStringLiteral("<a name=\"keys\">"));
    const qsizetype end = help.indexOf(QStringLiteral("</table>"), start);
    if (start < 0 || end < 0)
        return {};
    const QStringList bold = captures(help.mid(start, end - start), QStringLiteral("<b>([^<]+)</b>"));
    return QSet<QString>(bold.begin(), bold.end());
}

// A key as the table writes it, from the name Qt gives it.
QString helpKeyName(QString name)
{
    name.replace(QStringLiteral("PgDown"), QStringLiteral("Page Down"));
    name.replace(QStringLiteral("PgUp"), QStringLiteral("Page Up"));
    name.replace(QStringLiteral("Return"), QStringLiteral("Enter"));
    name.replace(QStringLiteral("Escape"), QStringLiteral("Esc"));
    name.replace(QStringLiteral("Backtab"), QStringLiteral("Shift+Tab"));
    return name;
}

QString keyName(const QString &qtKey)
{
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    const int key = keys.keyToValue(qtKey.toLatin1().constData());
    return key < 0 ? QString() : helpKeyName(QKeySequence(key).toString());
}

// Every key the program's sources handle, by the name the table must give it: plain keys
// (Qt::Key_Escape), key sequences with their modifiers (Ctrl+Shift+Tab), standard keys
// (QKeySequence::Quit as this desktop binds it) and the Menu key of a context menu.
QMap<QString, QString> keysInTheSources()
{
    QMap<QString, QString> found; // key name -> the file that handles it
    const QString root = qEnvironmentVariable("MERIDANE_SOURCE_DIR");
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (const char *folder : {"base", "platform", "widgets", "timezones", "nettime", "pages", "about", "shell"}) {
        QDirIterator files(root + QLatin1Char('/') + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            const QString where = QFileInfo(path).fileName();
            for (const QString &sequence : captures(source, QStringLiteral("QKeySequence\\(([^()]*Qt::Key_\\w+)\\)"))) {
                QStringList parts;
                for (const auto &[modifier, name] : {std::pair{"Qt::CTRL", "Ctrl"}, std::pair{"Qt::SHIFT", "Shift"},
                                                     std::pair{"Qt::ALT", "Alt"}})
                    if (sequence.contains(QLatin1String(modifier)))
                        parts << QLatin1String(name);
                parts << keyName(captures(sequence, QStringLiteral("Qt::(Key_\\w+)")).value(0));
                found.insert(parts.join(QLatin1Char('+')), where);
            }
            for (const QString &key : captures(source, QStringLiteral("Qt::(Key_\\w+)")))
                found.insert(keyName(key), where);
            for (const QString &name : captures(source, QStringLiteral("QKeySequence::(\\w+)"))) {
                const int value = standard.keyToValue(name.toLatin1().constData());
                const QList<QKeySequence> bindings =
                    value < 0 ? QList<QKeySequence>() : QKeySequence::keyBindings(QKeySequence::StandardKey(value));
                if (!bindings.isEmpty())
                    found.insert(helpKeyName(bindings.first().toString()), where);
            }
            if (source.contains(QStringLiteral("QContextMenuEvent::Keyboard")))
                found.insert(QStringLiteral("Menu"), where);
        }
    }
    return found;
}
} // namespace

void HelpWindowTest::keyTableListsEveryKeyTheProgramHandles()
{
    const QSet<QString> table = keyTableEntries();
    QVERIFY(!table.isEmpty());
    const QMap<QString, QString> handled = keysInTheSources();
    // The scan finds what the program is known to handle, so it is reading the sources.
    for (const char *known : {"Esc", "Enter", "F1", "Ctrl+Tab", "Ctrl+Shift+Tab", "Ctrl+Page Down", "Menu", "F10"})
        QVERIFY2(handled.contains(QLatin1String(known)), known);
    for (auto it = handled.begin(); it != handled.end(); ++it) {
        // A plain key may stand in the table with modifiers (F10 as Shift+F10); a sequence
        // with modifiers must stand as it is.
        const QString &key = it.key();
        bool listed = table.contains(key);
        for (const QString &entry : table)
            listed = listed || (!key.contains(QLatin1Char('+')) && entry.endsWith(QLatin1Char('+') + key));
        QVERIFY2(listed, qPrintable(key + QStringLiteral(" (handled in ") + it.value() +
                                    QStringLiteral(") is not in the help's key table")));
    }
    // The planner's mnemonics, and the keys of the time entry on a zone clock.
    for (const char *entry : {"Alt+T", "Alt+D", "Shift+F10", "Tab", "Shift+Tab", "Ctrl+Page Up"})
        QVERIFY2(table.contains(QLatin1String(entry)), entry);
}

void HelpWindowTest::helpExplainsThePlanner()
{
    ScratchDirectory scratch;
    scratch.copyProgramData();
    QWidget owner;
    THelpWindow *window = ShowHelpContents(&owner);
    const QString text = window->HelpText->toPlainText();
    for (const char *words : {"Planning a time across the zones", "Plan time", "Plan days",
                              "Clock labels", "Name This Clock", "Working hours", "WorkStart",
                              "Copy", "plans the instant the clocks jump"})
        QVERIFY2(text.contains(QLatin1String(words)), words);
}

QTEST_MAIN(HelpWindowTest)
#include "tst_helpwindow.moc"
