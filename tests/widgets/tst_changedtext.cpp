// Clock texts repaint only the characters that changed, and never leave a stale pixel.
#include "widgets/ChangedText.h"
#include "widgets/ClockLabel.h"
#include "widgets/Fonts.h"
#include "widgets/GradientCaption.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QtTest>

namespace {
// Collects what a widget is asked to paint.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// What the widget paints of itself after `change` (and only that: a grab paints it all).
template <typename Change>
QRegion PaintedBy(QWidget *widget, Change change)
{
    PaintRecorder recorder(widget);
    change();
    QCoreApplication::processEvents();
    widget->removeEventFilter(&recorder);
    return recorder.painted;
}

// Every pixel where the two pictures differ.
QRegion Differences(const QImage &a, const QImage &b)
{
    QRegion region;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                region += QRect(x, y, 1, 1);
    return region;
}

// The widget as it is drawn now, once whatever it was waiting to paint has been painted.
QImage Picture(QWidget &widget)
{
    QCoreApplication::processEvents();
    return widget.grab().toImage();
}
} // namespace

class ChangedTextTest : public QObject
{
    Q_OBJECT
private slots:
    void changedSpan_data();
    void changedSpan();
    void labelRepaintsOnlyWhatChanged_data();
    void labelRepaintsOnlyWhatChanged();
    void captionRepaintsOnlyWhatChanged();
};

void ChangedTextTest::changedSpan_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("changedPrefixEnd"); // the text up to the last changed character
    QTest::addColumn<QString>("unchangedPrefix");
    QTest::newRow("last digit") << "12:34:56pm" << "12:34:57pm" << "12:34:57" << "12:34:5";
    QTest::newRow("minute turns") << "12:34:59pm" << "12:35:00pm" << "12:35:00" << "12:3";
    QTest::newRow("first character") << "09:59:59" << "10:00:00" << "10:00:00" << "";
}

void ChangedTextTest::changedSpan()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, changedPrefixEnd);
    QFETCH(QString, unchangedPrefix);
    const QFontMetrics metrics(ArialFont(42, true));
    const QRect line(10, 0, 400, 80);
    if (metrics.horizontalAdvance(before) != metrics.horizontalAdvance(after))
        QSKIP("the font here has no tabular digits");
    // The widths summed from single characters are those of the shaped texts.
    const TextWidths widths(ArialFont(42, true));
    const std::optional<QRect> area = ChangedTextArea(widths, before, after, line, 3);
    QVERIFY(area);
    QCOMPARE(area->left(), line.left() + metrics.horizontalAdvance(unchangedPrefix) - 3);
    QCOMPARE(area->right(), line.left() + metrics.horizontalAdvance(changedPrefixEnd) + 3);
    QCOMPARE(area->top(), line.top());
    QCOMPARE(area->bottom(), line.bottom());
}

void ChangedTextTest::labelRepaintsOnlyWhatChanged_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("partial");
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    const int centre = int(Qt::AlignCenter);
    QTest::newRow("right, one digit") << right << " 1:05:09pm" << " 1:05:10pm" << true;
    QTest::newRow("centre, one digit") << centre << "13:05:09" << "13:05:10" << true;
    QTest::newRow("12 to 24 hours") << right << " 1:05:09pm" << "13:05:09" << false;
    QTest::newRow("wider text") << right << " 9:59:59am" << "10:00:00 am" << false;
}

void ChangedTextTest::labelRepaintsOnlyWhatChanged()
{
    QFETCH(int, alignment);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, partial);

    QWidget window;
    auto *label = new ClockLabel(before, &window);
    label->setGeometry(9, 13, 391, 85);
    label->setAlignment(Qt::Alignment(alignment));
    label->setAutoFillBackground(true);
    label->setFont(ArialFont(42, true));
    window.resize(420, 110);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage old = Picture(*label);
    const QRegion painted = PaintedBy(label, [&] { label->setText(after); });
    QCOMPARE(label->text(), after);

    const QRegion changed = Differences(old, Picture(*label));
    QVERIFY(!changed.isEmpty());
    // No pixel that the new text changes is left unpainted...
    QVERIFY2((changed - painted).isEmpty(), "a changed pixel was not repainted");
    // ...and a digit's change repaints a digit or two, not the label.
    const int repainted = painted.boundingRect().width();
    if (partial)
        QVERIFY2(repainted < label->width() / 3, qPrintable(QString::number(repainted)));
    else
        QCOMPARE(painted.boundingRect(), label->rect());
}

void ChangedTextTest::captionRepaintsOnlyWhatChanged()
{
    GradientCaption caption;
    caption.resize(546, caption.sizeHint().height());
    caption.setCaption(QStringLiteral("Meridane - Local Time is  1:05:09"));
    caption.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caption));

    const QImage old = Picture(caption);
    const QRegion painted = PaintedBy(&caption, [&] {
        caption.setCaption(QStringLiteral("Meridane - Local Time is  1:05:10"));
    });
    const QRegion changed = Differences(old, Picture(caption));
    QVERIFY(!changed.isEmpty());
    QVERIFY((changed - painted).isEmpty());
    QVERIFY(painted.boundingRect().width() < caption.width() / 4);

    // A caption too long for the strip ends in an ellipsis that moves: all of it is redrawn.
    const QRegion cut = PaintedBy(&caption, [&] { caption.setCaption(QString(200, u'x')); });
    QCOMPARE(cut.boundingRect(), caption.rect());
}

QTEST_MAIN(ChangedTextTest)
#include "tst_changedtext.moc"
