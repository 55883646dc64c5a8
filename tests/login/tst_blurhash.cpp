// The BlurHash decoder against an independent one: Debian's python3-blurhash
// decodes the same texts in a child process and the pixels must agree within
// rounding.
#include "core/utils/BlurHash.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

constexpr auto kReferencePython = "/usr/bin/python3";
// Both decoders round once from the same sums; floating-point order may
// still move a value across a rounding edge.
constexpr int kTolerance = 2;

// The reference decoder's pixels as width * height * 3 bytes, or an empty
// array with the reason in `error`.
QByteArray referencePixels(const QString &hash, int width, int height, int punch, QString &error) {
    QProcess python;
    python.start(QString::fromLatin1(kReferencePython),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, blurhash\n"
                                 "image = blurhash.decode(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]),"
                                 " punch=int(sys.argv[4]))\n"
                                 "sys.stdout.buffer.write(image.convert('RGB').tobytes())\n"),
                  hash, QString::number(width), QString::number(height), QString::number(punch)});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        error = QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    return python.readAllStandardOutput();
}

} // namespace

class TestBlurHash : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!QFile::exists(QString::fromLatin1(kReferencePython)))
            QSKIP("the reference decoder needs /usr/bin/python3 with python3-blurhash");
    }

    void matchesReferenceDecoder_data() {
        QTest::addColumn<QString>("hash");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The reference takes whole-number punch values only.
        QTest::addColumn<int>("punch");
        // The login background at its size, non-square outputs (x and y
        // must not be swapped), several component counts, and punch.
        QTest::newRow("login background 32x32") << "BGF5]+Yk^6@-5c,1" << 32 << 32 << 1;
        QTest::newRow("login background 40x12") << "BGF5]+Yk^6@-5c,1" << 40 << 12 << 1;
        QTest::newRow("4x3 components") << "LEHV6nWB2yk8pyo0adR*.7kCMdnj" << 24 << 18 << 1;
        QTest::newRow("4x4 components, tall") << "UBMOZfK1GG%LBBNG,;Rj2skq=eE1s9n4S5Na" << 9 << 30 << 1;
        QTest::newRow("punch 2") << "LEHV6nWB2yk8pyo0adR*.7kCMdnj" << 16 << 16 << 2;
    }
    void matchesReferenceDecoder() {
        QFETCH(QString, hash);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, punch);

        QString error;
        const QByteArray expected = referencePixels(hash, width, height, punch, error);
        QVERIFY2(!expected.isEmpty(), qPrintable(error));
        const auto actual = BlurHash::decode(hash, width, height, punch);
        QVERIFY(actual.has_value());
        QCOMPARE(actual->size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const int difference = std::abs(int(uchar(actual->at(i))) - int(uchar(expected.at(i))));
            if (difference > kTolerance) {
                const auto pixel = i / 3;
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) channel %3: %4, reference %5")
                                     .arg(pixel % width)
                                     .arg(pixel / width)
                                     .arg(i % 3)
                                     .arg(uchar(actual->at(i)))
                                     .arg(uchar(expected.at(i)))));
            }
        }
    }

    void refusesTextsThatAreNotHashes_data() {
        QTest::addColumn<QString>("hash");
        QTest::newRow("empty") << QString();
        QTest::newRow("too short") << "BGF5]";
        // A 2x1 size flag announces 8 characters; the login hash has 16.
        QTest::newRow("length disagrees with size flag") << "1GF5]+Yk^6@-5c,1";
        QTest::newRow("character outside the alphabet") << "BGF5]+Yk^6@-5c\"1";
    }
    void refusesTextsThatAreNotHashes() {
        QFETCH(QString, hash);
        QVERIFY(!BlurHash::decode(hash, 8, 8).has_value());
    }
};

QTEST_GUILESS_MAIN(TestBlurHash)
#include "tst_blurhash.moc"
