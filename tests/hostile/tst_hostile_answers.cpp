// The repositories, through the real HTTP modules and interceptors, against
// loopback servers that answer every request with a mutation of a recorded
// real answer: each outcome is a value or a failure with a readable text, an
// answer that cannot be whole never gives a value, nothing outlives its
// time-outs and no token reaches a log line.
#include "HostileRun.h"

#include <QTest>

class TestHostileAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readableTexts_data();
    void readableTexts();
    void fixedSeedRun();
};

void TestHostileAnswers::readableTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::newRow("sentence") << QStringLiteral("The request failed with status 502 (Bad Gateway).") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("null") << QStringLiteral(" null ") << false;
    QTest::newRow("class name") << QStringLiteral("std::bad_variant_access") << false;
    QTest::newRow("markup") << QStringLiteral("<html><body>Bad Gateway</body></html>") << false;
    QTest::newRow("trace") << QStringLiteral("at x\nat y\nat z\nat w\nat v") << false;
    QTest::newRow("replacement") << QStringLiteral("bad \uFFFD text here") << false;
}

void TestHostileAnswers::readableTexts() {
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QCOMPARE(hostile::isReadable(text), readable);
}

void TestHostileAnswers::fixedSeedRun() {
    hostile::RunOptions options;
    options.seed = 17;
    options.answers = 13 * 24; // every kind of mutation 24 times
    options.lanes = 12;
    options.timeoutMs = 300;
    options.seedsFolder = QStringLiteral(TXP_HOSTILE_SEEDS);
    const hostile::RunReport report = hostile::run(options);
    QVERIFY2(report.setupError.isEmpty(), qPrintable(report.setupError));
    qInfo().noquote() << report.summary();

    QCOMPARE(report.tried, options.answers);
    QCOMPARE(report.byKind.size(), kMutationCount);
    for (const auto &tally : report.byKind)
        QCOMPARE(tally.tried, 24);
    // Every operation asked the server at least once (a retry asks again).
    QVERIFY(report.requests >= report.tried);
    QStringList faults;
    for (const auto &fault : report.faults)
        faults << fault.toString();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(report.hangs, 0);
}

QTEST_GUILESS_MAIN(TestHostileAnswers)
#include "tst_hostile_answers.moc"
