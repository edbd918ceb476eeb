#include "widgets/GroupFrame.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QTest>

// Children laid out for captions on the frame line, placed in a Qt style's group frame.
class GroupFrameTest : public QObject
{
    Q_OBJECT
private slots:
    void childrenMoveTogetherInsideTheFrame_data();
    void childrenMoveTogetherInsideTheFrame();
    void childrenInsideAlreadyStay();
    void captionStandsInFromTheCorner();
    void captionRoomEndsInsideTheGroup();
};

namespace
{
QRect captionRect(const QGroupBox &group)
{
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.lineWidth = 1;
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                         &group);
}

QLabel *child(QGroupBox *group, QRect geometry)
{
    auto *label = new QLabel(QStringLiteral("x"), group);
    label->setGeometry(geometry);
    return label;
}
} // namespace

void GroupFrameTest::childrenMoveTogetherInsideTheFrame_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    // The captions of the windows, and one much larger than any of them.
    QTest::newRow("12 px") << 12 << false;
    QTest::newRow("13 px") << 13 << false;
    QTest::newRow("13 px bold") << 13 << true;
    QTest::newRow("24 px") << 24 << false;
}

void GroupFrameTest::childrenMoveTogetherInsideTheFrame()
{
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QGroupBox group(QStringLiteral("Local Time"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    group.setFont(font);
    group.resize(530, 124);
    // The local clock's group as laid out: a panel whose top is above where the frame of a
    // caption set above it begins, and a button in the bottom corner.
    const QList<QRect> laidOut = {
        {9, 13, 391, 85}, {11, 96, 175, 18}, {330, 98, 75, 21}, {407, 13, 117, 104}};
    QList<QLabel *> children;
    for (const QRect &geometry : laidOut)
        children.append(child(&group, geometry));
    QVERIFY(group.contentsRect().top() > 13); // else the case shows nothing

    const QSize needed = PlaceInFrame(&group);
    const QPoint shift = children.first()->pos() - laidOut.first().topLeft();
    QCOMPARE(shift, QPoint(0, group.contentsRect().top() - 13));
    QVERIFY(needed.width() <= group.width()); // the clock at the right edge still fits
    QVERIFY(needed.height() > 124);
    group.resize(needed);
    const QRect caption = captionRect(group);
    for (int i = 0; i < children.size(); ++i) {
        const QRect placed = children[i]->geometry();
        QCOMPARE(placed, laidOut[i].translated(shift)); // size and places kept
        QVERIFY2(group.contentsRect().contains(placed), qPrintable(QString::number(i)));
        QVERIFY(!placed.intersects(caption));
    }
}

void GroupFrameTest::childrenInsideAlreadyStay()
{
    QGroupBox group(QStringLiteral("Time Server List"));
    group.resize(416, 171);
    QLabel *list = child(&group, {22, 40, 266, 25});
    QLabel *button = child(&group, {324, 62, 75, 25});
    QVERIFY(PlaceInFrame(&group).height() <= 171);
    QCOMPARE(list->geometry(), QRect(22, 40, 266, 25));
    QCOMPARE(button->geometry(), QRect(324, 62, 75, 25));
    // Nor does a group without children move anything.
    QGroupBox empty(QStringLiteral("Date"));
    QCOMPARE(PlaceInFrame(&empty), QSize(0, 0));
}

void GroupFrameTest::captionStandsInFromTheCorner()
{
    QGroupBox group(QStringLiteral("Local Time"));
    group.resize(530, 124);
    QVERIFY(captionRect(group).left() < 8); // the plain style sets it against the edge
    IndentGroupTitle(&group);
    IndentGroupTitle(&group); // a second call changes nothing more
    QCOMPARE(captionRect(group).left(), 8);

    // A caption already set in from the corner stays where its alignment puts it.
    QGroupBox centred(QStringLiteral("Date"));
    centred.setAlignment(Qt::AlignHCenter);
    centred.resize(300, 100);
    const QRect before = captionRect(centred);
    IndentGroupTitle(&centred);
    QCOMPARE(captionRect(centred), before);
}

void GroupFrameTest::captionRoomEndsInsideTheGroup()
{
    QGroupBox group;
    group.resize(81, 40);
    IndentGroupTitle(&group);
    const int room = GroupTitleRoom(&group);
    QVERIFY(room > 40);
    // A caption that takes all the room ends inside the group, clear of its neighbour.
    QString caption;
    while (group.fontMetrics().horizontalAdvance(caption + u'W') <= room)
        caption += u'W';
    group.setTitle(caption);
    QVERIFY2(captionRect(group).right() < group.width(), qPrintable(caption));
}

QTEST_MAIN(GroupFrameTest)
#include "tst_groupframe.moc"
