// Build-time settings: decoded correctly, overridable for a run, and never
// stored in the program as plain text.
#include "core/config/env/Env.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

class TestEnv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesExclusiveOr();
    void valuesAreNotPlainTextInTheBinary();
    void overridesReplaceOnlyTheirAddress();
};

void TestEnv::decodesExclusiveOr() {
    // "Aé€😀": one-byte, two-byte, three-byte and four-byte characters.
    const quint32 codes[] = {0x41, 0xE9, 0x20AC, 0x1F600};
    const quint32 mask[] = {0xDEADBEEF, 0x12345678, 0x0BADF00D, 0xCAFEBABE};
    quint32 data[4];
    // Exclusive-or undoes itself, so decode can reuse the same mask: 0x41 ^ 0xDEADBEEF gives
    // 0xDEADBEAE, and masking that again returns 0x41.
    for (int i = 0; i < 4; ++i)
        data[i] = codes[i] ^ mask[i];
    QCOMPARE(Env::decode(mask, data, 4), QString::fromUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
    // A count of zero must give an empty string, even though both arrays hold data.
    QCOMPARE(Env::decode(mask, data, 0), QString());
}

void TestEnv::valuesAreNotPlainTextInTheBinary() {
    QFile binary(QCoreApplication::applicationFilePath());
    QVERIFY(binary.open(QIODevice::ReadOnly));
    const QByteArray bytes = binary.readAll();
    for (const QString &value : {Env::tokenBox(), Env::userBox(), Env::tarvexUserToken(), Env::adminAppId(),
                                 Env::tarvexBucket(), Env::pofileImagesFolder()}) {
        // Checked first because a search for an empty byte array succeeds in any file, and the
        // next check would then fail with a blank message.
        QVERIFY2(!value.isEmpty(), "every setting has a value");
        QVERIFY2(!bytes.contains(value.toUtf8()), qPrintable(value));
    }
}

// The asset address is read before the override and compared after it, so the test needs no
// literal copy of that setting.
void TestEnv::overridesReplaceOnlyTheirAddress() {
    const QString asset = Env::assetUrl();
    Env::overrideBaseUrl(QStringLiteral("http://127.0.0.1:9/"));
    QCOMPARE(Env::baseUrl(), QStringLiteral("http://127.0.0.1:9/"));
    QCOMPARE(Env::assetUrl(), asset);
}

QTEST_GUILESS_MAIN(TestEnv)
#include "tst_env.moc"
