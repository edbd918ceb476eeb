#include <QFile>
#include <QTest>

// The astronomy and countdown memos load these files as they lie beside the program. Older
// readers of them expect 7-bit text with CR LF line ends, and the memos are narrow.
class SideTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void readsInTheMemos_data();
    void readsInTheMemos();
};

void SideTextsTest::readsInTheMemos_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("moon") << "moon.txt";
    QTest::newRow("sun") << "sun.txt";
    QTest::newRow("Meteor") << "Meteor.txt";
    QTest::newRow("y2k") << "y2k.txt";
}

void SideTextsTest::readsInTheMemos()
{
    QFETCH(QString, name);

    QString path = qEnvironmentVariable("MERIDANE_SOURCE_DIR");
    path = path.isEmpty() ? QFINDTESTDATA(QStringLiteral("../../data/") + name)
                          : path + QStringLiteral("/data/") + name;
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();

    // Every line, the last one too, ends in CR LF, and no CR or LF stands alone.
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));

    const QList<QByteArray> lines = bytes.chopped(2).replace("\r\n", "\n").split('\n');
    QVERIFY2(lines.size() >= 8 && lines.size() <= 20, qPrintable(QString::number(lines.size())));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray where = name.toLatin1() + ':' + QByteArray::number(i + 1);
        QVERIFY2(lines[i].size() <= 60, where.constData());
        for (const char c : lines[i])
            QVERIFY2(c >= 0x20 && c < 0x7F, where.constData());
    }
}

QTEST_APPLESS_MAIN(SideTextsTest)
#include "tst_sidetexts.moc"
