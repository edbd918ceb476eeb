#include "../pages/PageWindow.h"
#include "WindowControls.h"
#include "about/AboutUnit.h"
#include "nettime/ServerListEditor.h"
#include "nettime/ExchangeTexts.h"
#include "pages/CalendarGrid.h"
#include "pages/CalendarPage.h"
#include "pages/AstronomicalPage.h"
#include "pages/CountdownPage.h"
#include "shell/HelpWindow.h"
#include "shell/SmallDisplay.h"
#include "timezones/InternationalPage.h"
#include "widgets/ColorPopup.h"
#include "widgets/FocusMark.h"
#include "widgets/FontPopup.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

// The windows as someone reaches them without a mouse or without sight: every control that
// takes the focus is named for a screen reader, Tab goes through each page and never sticks,
// and each pop-up menu opens from the keyboard on its control.

namespace
{
QString nameOf(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

// The controls of `root` a screen reader could not name, as shown now.
QStringList unnamed(QWidget *root)
{
    QStringList missing;
    for (QWidget *control : TabStops(root))
        if (nameOf(control).isEmpty())
            missing << DescribeControl(control);
    return missing;
}

// Each way the main window can be shown: a page, and on the astronomical page each of its
// own pages, and the meteor page's first and last shower.
struct View {
    int page;
    int astroPage = -1;
    int shower = -1;
};

void show(TMainForm &form, const View &view)
{
    form.PageControl1->setCurrentIndex(view.page);
    if (view.astroPage >= 0)
        form.Astronomical->AstroPages->setCurrentIndex(view.astroPage);
    if (view.shower >= 0)
        form.Astronomical->MeteorPages->setCurrentIndex(view.shower);
}

void addViews()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("astroPage");
    QTest::addColumn<int>("shower");
    QTest::newRow("International Time") << 0 << -1 << -1;
    QTest::newRow("Network Time") << 1 << -1 << -1;
    QTest::newRow("Calendar") << 2 << -1 << -1;
    QTest::newRow("Astronomical, Lunar") << 3 << 0 << -1;
    QTest::newRow("Astronomical, Solar") << 3 << 1 << -1;
    QTest::newRow("Astronomical, Meteoric, first shower") << 3 << 2 << 0;
    QTest::newRow("Astronomical, Meteoric, last shower") << 3 << 2 << 9;
    QTest::newRow("StopWatch") << 4 << -1 << -1;
    QTest::newRow("Y2K") << 5 << -1 << -1;
}
} // namespace

class KeyboardReachTest : public QObject
{
    Q_OBJECT
private slots:
    void everyControlOfTheMainWindowIsNamed_data() { addViews(); }
    void everyControlOfTheMainWindowIsNamed();
    void everyControlOfTheOtherWindowsIsNamed();
    void controlsAreNamedForWhatTheyShow();
    void tabGoesThroughEveryControl_data() { addViews(); }
    void tabGoesThroughEveryControl();
    void memosLetTabThroughAndStayEditable();
    void pageKeysTurnThePagesFromAnywhere_data();
    void pageKeysTurnThePagesFromAnywhere();
    void popupMenusOpenFromTheKeyboard_data();
    void popupMenusOpenFromTheKeyboard();
    void displaysMarkTheFocusInTheirOwnColours();
};

void KeyboardReachTest::everyControlOfTheMainWindowIsNamed()
{
    QFETCH(int, page);
    QFETCH(int, astroPage);
    QFETCH(int, shower);
    PageWindow window;
    window.setLocal(QDate(1999, 12, 31), QTime(23, 59, 30));
    TMainForm &form = window.start();
    form.Timer1Timer();
    show(form, {page, astroPage, shower});
    const QStringList missing = unnamed(&form);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    QVERIFY(!TabStops(&form).isEmpty());
}

void KeyboardReachTest::everyControlOfTheOtherWindowsIsNamed()
{
    TAboutForm about;
    TForm4 editor;
    THelpWindow help;
    TForm3 small;
    small.ShowCity(0, QStringLiteral("(UTC+01:00) Berlin"), QStringLiteral("12:00:00am"));
    for (QWidget *window : std::initializer_list<QWidget *>{&about, &editor, &help, &small}) {
        window->show();
        const QStringList missing = unnamed(window);
        QVERIFY2(missing.isEmpty(), qPrintable(window->objectName() + QStringLiteral(": ") +
                                               missing.join(QStringLiteral(", "))));
    }
    // The field where a server's name is typed says so, on the field itself as on its box.
    QCOMPARE(nameOf(editor.ServerList), QStringLiteral("Time server name"));
    QCOMPARE(nameOf(editor.ServerList->lineEdit()), QStringLiteral("Time server name"));
    // The small display's clocks are named by what their boxes show.
    QCOMPARE(nameOf(small.CT[0]), QStringLiteral("(UTC+01:00) Berlin"));
    QCOMPARE(nameOf(small.CT[5]), QStringLiteral("Clock 6"));

    // The about box reads from the top down: banner, name, version, copyright, comment.
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(about.Panel1);
    QStringList order;
    for (int i = 0; i < panel->childCount(); ++i)
        order << panel->child(i)->object()->objectName();
    QCOMPARE(order, QStringList({"Image1", "Product_Name", "Version", "Copyright", "Comment"}));
    QVERIFY(!nameOf(about.Image1).isEmpty());
}

void KeyboardReachTest::controlsAreNamedForWhatTheyShow()
{
    PageWindow window;
    window.setLocal(QDate(1999, 12, 31), QTime(23, 59, 30));
    TMainForm &form = window.start();

    // Each zone list says which of the clocks beside it it sets; its zone is its value.
    for (int i = 0; i < TInternationalPage::Cities; ++i)
        QCOMPARE(nameOf(form.International->City[size_t(i)]),
                 QStringLiteral("Zone for clock %1").arg(i + 1));

    // Each zone clock says which clock it is before the time it shows; here, without zones,
    // by its number.
    form.Timer1Timer();
    for (int i = 0; i < TInternationalPage::Cities; ++i)
        QCOMPARE(nameOf(form.International->CityTime[size_t(i)]),
                 QStringLiteral("Clock %1: --:--:--").arg(i + 1));

    // The server list is a combo box named for what it is; the server it shows is its value,
    // and its list the servers to choose from.
    TNetworkTimePage &page = *form.Internet;
    page.HostList->addItem(QStringLiteral("time.nist.gov"));
    page.HostList->setCurrentIndex(page.HostList->count() - 1);
    QAccessibleInterface *servers = QAccessible::queryAccessibleInterface(page.HostList);
    QCOMPARE(servers->role(), QAccessible::ComboBox);
    QCOMPARE(servers->text(QAccessible::Name), QStringLiteral("Time server"));
    QCOMPARE(servers->text(QAccessible::Value), QStringLiteral("time.nist.gov"));
    QCOMPARE(servers->textInterface()->text(0, servers->textInterface()->characterCount()),
             QStringLiteral("time.nist.gov"));
    QCOMPARE(servers->childCount(), 1);
    QCOMPARE(servers->child(0)->object(), page.HostList->view());
    QVERIFY(servers->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    page.HostList->setCurrentIndex(0);
    QCOMPARE(servers->text(QAccessible::Value), QStringLiteral("127.0.0.1"));
    QCOMPARE(servers->text(QAccessible::Name), QStringLiteral("Time server"));

    // The result boxes: their caption while empty (the group's title before), then the
    // caption with the figure.
    const QList<std::pair<QLabel *, QString>> boxes = {
        {page.NetTime, QStringLiteral("Correct Time")},
        {page.NetDate, QStringLiteral("Correct Date")},
        {page.Latency, QStringLiteral("Network Latency")},
        {page.TimeDiff, QStringLiteral("PC Time error")},
        {page.AvgErr, QStringLiteral("Average Drift")},
    };
    for (const auto &[box, caption] : boxes)
        QCOMPARE(nameOf(box), caption);
    SynchResultTexts texts;
    texts.NetTime = QStringLiteral("23:59:59 CET");
    texts.NetDate = QStringLiteral("Friday December 31 1999");
    texts.Latency = QStringLiteral("42 mSec");
    texts.TimeDiff = QStringLiteral("-3 Sec");
    texts.AvgErr = QStringLiteral("0.500 Sec");
    page.ShowResults(texts);
    QCOMPARE(nameOf(page.NetTime), QStringLiteral("Correct Time: 23:59:59 CET"));
    QCOMPARE(nameOf(page.NetDate), QStringLiteral("Correct Date: Friday December 31 1999"));
    QCOMPARE(nameOf(page.Latency), QStringLiteral("Network Latency: 42 mSec"));
    QCOMPARE(nameOf(page.TimeDiff), QStringLiteral("PC Time error: -3 Sec"));
    QCOMPARE(nameOf(page.AvgErr), QStringLiteral("Average Drift: 0.500 Sec"));
    QCOMPARE(page.Latency->accessibleDescription(),
             QStringLiteral("Round trip time on the net in thousandths of a second"));
    // The hint itself keeps its words.
    QCOMPARE(page.Latency->toolTip(),
             QStringLiteral("Round trip time on the net in thousands of a second"));

    // The month header is heard with its year, and follows the calendar into the next one.
    QCOMPARE(nameOf(form.LocalTime->Month), QStringLiteral("December 1999"));
    QCOMPARE(form.LocalTime->Month->text(), QStringLiteral("December"));
    window.setLocal(QDate(2000, 1, 1), QTime(0, 0, 1));
    form.Timer1Timer();
    QCOMPARE(nameOf(form.LocalTime->Month), QStringLiteral("January 2000"));
}

void KeyboardReachTest::tabGoesThroughEveryControl()
{
    QFETCH(int, page);
    QFETCH(int, astroPage);
    QFETCH(int, shower);
    PageWindow window;
    TMainForm &form = window.start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    show(form, {page, astroPage, shower});
    const QList<QWidget *> stops = TabStops(&form);

    // Forwards from the page's tab bar, then backwards: every stop is reached each way,
    // and the focus comes back to where it started.
    for (const bool forwards : {true, false}) {
        form.PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
        QWidget *start = QApplication::focusWidget();
        QCOMPARE(start, form.PageControl1->tabBar());
        QList<QWidget *> visited{start};
        for (int step = 0; step <= stops.size(); ++step) {
            QWidget *before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab, forwards ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget *after = QApplication::focusWidget();
            QVERIFY2(after && after != before,
                     qPrintable(QStringLiteral("Tab stuck in ") + DescribeControl(before)));
            if (after == start)
                break;
            visited << after;
        }
        QCOMPARE(QApplication::focusWidget(), start);
        for (QWidget *stop : stops)
            QVERIFY2(visited.contains(stop),
                     qPrintable(DescribeControl(stop) + QStringLiteral(" not reached")));
    }
}

void KeyboardReachTest::memosLetTabThroughAndStayEditable()
{
    PageWindow window;
    TMainForm &form = window.start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QList<std::pair<int, QPlainTextEdit *>> memos = {
        {1, form.Astronomical->SolarMemo},
        {2, form.Astronomical->MeteorMemo},
        {-1, form.Y2K->y2knote},
    };
    for (const auto &[astroPage, memo] : memos) {
        show(form, {astroPage < 0 ? 5 : 3, astroPage, -1});
        memo->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), memo);
        const QString text = memo->toPlainText();
        QTest::keyClick(memo, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != memo, qPrintable(memo->objectName()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), memo);
        QCOMPARE(memo->toPlainText(), text);
        // Still a memo one may type in.
        QVERIFY(!memo->isReadOnly());
        memo->moveCursor(QTextCursor::Start);
        QTest::keyClicks(memo, QStringLiteral("ab"));
        QVERIFY(memo->toPlainText().startsWith(QStringLiteral("ab")));
    }
}

void KeyboardReachTest::pageKeysTurnThePagesFromAnywhere_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("step");
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
    QTest::newRow("Ctrl+Page Down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
    // X reports Shift+Tab as Backtab; other systems as Tab with Shift.
    QTest::newRow("Ctrl+Shift+Tab as Backtab")
        << int(Qt::Key_Backtab) << (Qt::ControlModifier | Qt::ShiftModifier) << -1;
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Tab) << (Qt::ControlModifier | Qt::ShiftModifier) << -1;
    QTest::newRow("Ctrl+Page Up") << int(Qt::Key_PageUp) << Qt::KeyboardModifiers(Qt::ControlModifier) << -1;
}

void KeyboardReachTest::pageKeysTurnThePagesFromAnywhere()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, step);
    PageWindow window;
    TMainForm &form = window.start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTabWidget &pages = *form.PageControl1;
    const int count = pages.count();

    // The focus where it sits on each page: outside the pages (the tool bar's button, on the
    // first and the last page, so the turn goes round), in controls that keep some keys for
    // themselves (an editable zone list, the calendar, a memo) and on the tab bar of the
    // astronomical page's own pages.
    const QList<std::pair<int, QWidget *>> starts = {
        {0, form.Synch},
        {count - 1, form.Synch},
        {0, form.International->City[0]},
        {pages.indexOf(form.LocalTime), form.LocalTime->Cal},
        {pages.indexOf(form.Astronomical), form.Astronomical->LunarMemo},
        {pages.indexOf(form.Astronomical), form.Astronomical->AstroPages->tabBar()},
    };
    for (const auto &[page, focus] : starts) {
        pages.setCurrentIndex(page);
        focus->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        const QString where = DescribeControl(focus);
        QVERIFY2(pages.currentIndex() == (page + step + count) % count, qPrintable(where));
        // The focus is in the page now in front, or on the tab bar that says which it is.
        QWidget *now = QApplication::focusWidget();
        QVERIFY2(now && now->isVisible() && pages.isAncestorOf(now), qPrintable(where));
    }
}

void KeyboardReachTest::popupMenusOpenFromTheKeyboard_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("menuKey"); // the Menu key as the windowing system reports it
    QTest::addColumn<bool>("fontMenu");
    QTest::newRow("local time, Shift+F10") << "TimeDisp" << false << false;
    QTest::newRow("local time, Menu key") << "TimeDisp" << true << false;
    QTest::newRow("first zone clock") << "CityTime1" << false << false;
    QTest::newRow("last zone clock, Menu key") << "CityTime6" << true << false;
    QTest::newRow("Y2K countdown") << "Y2KCountDown" << false << false;
    QTest::newRow("Y2K month countdown, Menu key") << "Y2KMonthCountDown" << true << false;
    QTest::newRow("zone list, Shift+F10") << "City3" << false << true;
    QTest::newRow("zone list, Menu key") << "City6" << true << true;
}

void KeyboardReachTest::popupMenusOpenFromTheKeyboard()
{
    QFETCH(QString, control);
    QFETCH(bool, menuKey);
    QFETCH(bool, fontMenu);
    PageWindow window;
    TMainForm &form = window.start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *target = form.findChild<QWidget *>(control);
    QVERIFY(target);
    show(form, {form.PageControl1->indexOf(target->parentWidget()) >= 0
                    ? form.PageControl1->indexOf(target->parentWidget())
                    : 0});
    QVERIFY(target->isVisible());

    // The control is a Tab stop, so the keyboard can bring the focus there.
    QVERIFY(TabStops(&form).contains(target));
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);

    ControlPopupMenu *menu = fontMenu ? static_cast<ControlPopupMenu *>(form.PopupMenu2)
                                      : static_cast<ControlPopupMenu *>(form.PopupMenu1);
    QAction *item = fontMenu ? form.PopupMenu2->Font1 : form.PopupMenu1->Color1;
    QVERIFY(!menu->isVisible());
    if (menuKey) {
        // The pointer is far away; the menu opens at the control all the same.
        const QPoint far(-2000, -2000);
        QContextMenuEvent key(QContextMenuEvent::Keyboard, far, target->mapToGlobal(far));
        QApplication::sendEvent(target, &key);
    } else {
        QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->target(), target);
    QCOMPARE(menu->activeAction(), item); // Enter chooses it
    const QRect at(target->mapToGlobal(QPoint(0, 0)), target->size());
    QVERIFY2(menu->geometry().intersects(at.adjusted(-4, -4, 4, at.height() + 4)) ||
                 qAbs(menu->geometry().top() - at.bottom()) < 4,
             "the menu opened away from its control");
    menu->hide();
    QCOMPARE(QApplication::focusWidget(), target);
}

void KeyboardReachTest::displaysMarkTheFocusInTheirOwnColours()
{
    PageWindow window;
    TMainForm &form = window.start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Timer1Timer();
    QLabel *display = form.TimeDisp;
    auto *mark = display->findChild<FocusMark *>();
    QVERIFY(mark);
    const QPalette colours = display->palette();
    const QImage unfocused = display->grab().toImage();
    QVERIFY(!mark->isVisible());

    display->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(mark->isVisible());
    QCOMPARE(mark->geometry(), display->rect());
    QCOMPARE(display->palette(), colours);
    // Marked with the display's own two colours: its text colour and its background.
    const QImage focused = display->grab().toImage();
    QVERIFY(focused != unfocused);
    const QColor text = colours.color(display->foregroundRole());
    const QColor ground = colours.color(display->backgroundRole());
    QSet<QRgb> frameColours;
    for (int x = 2; x < focused.width() - 2; ++x)
        frameColours << focused.pixel(x, 2);
    QCOMPARE(frameColours, QSet<QRgb>({text.rgb(), ground.rgb()}));

    form.Display24Hour->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!mark->isVisible());
}

QTEST_MAIN(KeyboardReachTest)
#include "tst_keyboardreach.moc"
