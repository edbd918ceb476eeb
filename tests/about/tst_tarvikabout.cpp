#include "MessageCollector.h"
#include "about/AboutUnit.h"
#include "about/TarvikAbout.h"
#include "base/Failure.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {
const QString ticking = QStringLiteral("Meridane - 10:15:00");

// What the open window showed.
struct Seen {
    bool shown = false;
    QString title, productName, version, copyright, comment, messageCaption;
    Qt::WindowModality modality = Qt::NonModal;
    QPointer<TAboutForm> form;
};

// Runs `act` on the about window as soon as Execute has it open, after noting what it shows.
// The watch ends with the returned timer.
std::unique_ptr<QTimer> whenOpen(Seen &seen, std::function<void(TAboutForm &)> act)
{
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(10);
    QTimer *timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, act] {
        auto *form = qobject_cast<TAboutForm *>(QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        timer->stop();
        seen.shown = true;
        seen.form = form;
        seen.title = form->windowTitle();
        seen.productName = form->Product_Name->text();
        seen.version = form->Version->text();
        seen.copyright = form->Copyright->text();
        seen.comment = form->Comment->text();
        seen.messageCaption = form->messageCaption;
        seen.modality = form->windowModality();
        act(*form);
    });
    poll->start();
    return poll;
}

void pressOk(TAboutForm &form)
{
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
}

int aboutWindowsAlive()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<TAboutForm *>(widget))
            ++count;
    return count;
}
} // namespace

// The about component: its texts, their defaults, and what Execute shows and returns.
class TarvikAboutTest : public QObject
{
    Q_OBJECT
private slots:
    void propertiesArePublishedAndStartEmpty();
    void executeShowsTheTexts_data();
    void executeShowsTheTexts();
    void resultFollowsHowTheWindowCloses_data();
    void resultFollowsHowTheWindowCloses();
    void browserFailureIsCaptionedWithTheApplicationTitle();
    void failureWhileFillingIsAbsorbed();
};

void TarvikAboutTest::propertiesArePublishedAndStartEmpty()
{
    TTarvikAbout about;
    for (const char *name : {"ProductName", "Version", "Copyright", "Comments"}) {
        const QVariant value = about.property(name);
        QVERIFY2(value.isValid(), name);
        QCOMPARE(value.toString(), QString());
    }
    about.setProperty("Version", QStringLiteral("2.2"));
    QCOMPARE(about.Version, QStringLiteral("2.2"));
}

void TarvikAboutTest::executeShowsTheTexts_data()
{
    QTest::addColumn<AboutProperties>("given");
    QTest::addColumn<QStringList>("captions"); // title, name, version, copyright, comment
    QTest::addColumn<AboutProperties>("after");

    const QString copyright = DefaultAboutCopyright();
    const QString cool = QStringLiteral("Another Cool Program");
    QTest::newRow("all empty") << AboutProperties{}
                               << QStringList{"About " + ticking, ticking, " Version ", copyright,
                                              cool}
                               << AboutProperties{ticking, "", copyright, cool};

    const AboutProperties meridane = MeridaneAboutProperties();
    QTest::newRow("main window's texts")
        << meridane
        << QStringList{"About Meridane", "Meridane", " Version 2.2", meridane.Copyright,
                       "The Meridane and Internet Time synchronizer"}
        << meridane;
}

void TarvikAboutTest::executeShowsTheTexts()
{
    QFETCH(AboutProperties, given);
    QFETCH(QStringList, captions);
    QFETCH(AboutProperties, after);

    TTarvikAbout about;
    about.setProperties(given);
    about.applicationTitle = [] { return ticking; };
    Seen seen;
    const auto watch = whenOpen(seen, pressOk);
    QVERIFY(about.Execute());

    QVERIFY(seen.shown);
    QCOMPARE(
        (QStringList{seen.title, seen.productName, seen.version, seen.copyright, seen.comment}),
        captions);
    // The main window takes no input while the box is open.
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    // The defaults stay in the component.
    QCOMPARE(about.ProductName, after.ProductName);
    QCOMPARE(about.Version, after.Version);
    QCOMPARE(about.Copyright, after.Copyright);
    QCOMPARE(about.Comments, after.Comments);
}

void TarvikAboutTest::resultFollowsHowTheWindowCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("result");

    QTest::newRow("OK button") << "ok" << true;
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("Esc") << "escape" << false;
    QTest::newRow("closed by the window manager") << "close" << false;
}

void TarvikAboutTest::resultFollowsHowTheWindowCloses()
{
    QFETCH(QString, how);
    QFETCH(bool, result);

    TTarvikAbout about;
    about.setProperties(MeridaneAboutProperties());
    Seen seen;
    const auto watch = whenOpen(seen, [how](TAboutForm &form) {
        if (how == QLatin1String("ok"))
            pressOk(form);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(form.BitBtn1, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(form.BitBtn1, Qt::Key_Escape);
        else
            form.close();
    });
    QCOMPARE(about.Execute(), result);
    QVERIFY(seen.shown);
    // Each Execute builds its own window and destroys it before returning.
    QVERIFY(seen.form.isNull());
    QCOMPARE(aboutWindowsAlive(), 0);
}

void TarvikAboutTest::browserFailureIsCaptionedWithTheApplicationTitle()
{
    MessageCollector messages;
    TTarvikAbout about;
    about.setProperties(MeridaneAboutProperties());
    about.applicationTitle = [] { return ticking; };
    Seen seen;
    const auto watch = whenOpen(seen, [](TAboutForm &form) {
        form.openUrl = [](const QUrl &) { return false; };
        QTest::mouseClick(form.WebButton, Qt::LeftButton);
        QVERIFY(form.isVisible());
        pressOk(form);
    });
    QVERIFY(about.Execute());
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.first().caption, ticking);
    QVERIFY(messages.messages.first().text.startsWith(
        QLatin1String("Could not execute Browser properly\r\n")));
}

void TarvikAboutTest::failureWhileFillingIsAbsorbed()
{
    MessageCollector messages;
    TTarvikAbout about;
    about.applicationTitle = []() -> QString { throw Failure(QStringLiteral("no title")); };
    Seen seen;
    const auto watch = whenOpen(seen, pressOk);
    QVERIFY(!about.Execute());
    QTest::qWait(50); // give a wrongly opened window the chance to show
    QVERIFY(!seen.shown);
    QVERIFY(messages.messages.isEmpty());
    QCOMPARE(aboutWindowsAlive(), 0);
    // Nothing was filled in before the failure.
    QCOMPARE(about.ProductName, QString());
}

QTEST_MAIN(TarvikAboutTest)
#include "tst_tarvikabout.moc"
