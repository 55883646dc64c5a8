// Uploads to object storage: the multipart body as the service receives it
// and the answers that count as success.
#include "MultipartForm.h"
#include "ScriptedHttpServer.h"

#include "core/config/env/Env.h"
#include "core/config/helpers/MobileStorageHelper.h"
#include "core/config/http_modules/TarvexAssetHttpModule.h"
#include "core/failures/Result.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Reply = ScriptedHttpServer::Reply;

// Each test but metadataIsEscaped builds its own scripted server, sends one file through upload(),
// and checks the Result together with what the server recorded. metadataIsEscaped calls the static
// builder directly and needs no server.
class TestStorageHelper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); }
    void sendsFileAndMetadata();
    void answerCodes_data();
    void answerCodes();
    void metadataIsEscaped();
    void missingFileFails();

private:
    Result<QString> upload(ScriptedHttpServer &server, const QString &file, const QString &bucket,
                           const QString &path) {
        // The override is process-wide and not undone here. It is set on each call, before the
        // request, because each test runs its own server.
        Env::overrideAssetUrl(server.url());
        auto logger = std::make_shared<ConsoleLogger>();
        logger->setSink([](const QString &) {});
        auto helper = std::make_shared<MobileStorageHelper>(
            std::make_shared<TarvexAssetHttpModule>(std::make_shared<Log>(logger)));
        // waitFor runs an event loop until the coroutine ends, so the tests can treat the upload
        // as a plain call.
        return QCoro::waitFor(toResult(helper->uploadToStorage(file, bucket, path)));
    }
    // WriteOnly truncates, so the rows of answerCodes can reuse a.jpg. The QFile closes as the
    // function returns, which flushes the bytes before the caller uses the path.
    QString writeFile(const QString &name, const QByteArray &bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

void TestStorageHelper::sendsFileAndMetadata() {
    ScriptedHttpServer server(
        [](const auto &) { return Reply::json("{\"code\":201,\"message\":\"http://files/p/1.png\"}"); });
    // The explicit length keeps the zero byte and what follows it; without it the array would end
    // after the first 8 bytes.
    const QByteArray image("\x89PNG\r\n\x1a\n\0\x01binary", 16);
    const auto result = upload(server, writeFile(QStringLiteral("photo.png"), image), Env::tarvexBucket(),
                               Env::pofileImagesFolder());
    QVERIFY(result.isValue());
    QCOMPARE(result.value(), QStringLiteral("http://files/p/1.png"));

    const auto &request = server.requests().constFirst();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path(), QByteArray("/storage/upload_file"));
    QCOMPARE(request.header("appId"), Env::adminAppId().toUtf8());
    QVERIFY(!request.hasHeader("Authorization"));
    const auto parts = parseMultipart(request);
    // A mismatch returns from the test here, so the indexing below stays in range.
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].disposition, QByteArray("form-data; name=\"file\"; filename=\"photo.png\""));
    QCOMPARE(parts[0].data, image);
    QCOMPARE(parts[1].disposition, QByteArray("form-data; name=\"metadata\""));
    QCOMPARE(parts[1].contentType, QByteArray("application/json"));
    // The comparison is byte for byte: bucketName comes before path, with no spaces between
    // tokens.
    const QString expected = QStringLiteral("{\"bucketName\":\"%1\",\"path\":\"%2\"}")
                                 .arg(Env::tarvexBucket(), Env::pofileImagesFolder());
    QCOMPARE(parts[1].data, expected.toUtf8());
}

// The message column has two uses: the value returned on success, or the failure text when the
// answer is refused.
void TestStorageHelper::answerCodes_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("message");
    QTest::newRow("201") << QByteArray("{\"code\":201,\"message\":\"u\"}") << true << QStringLiteral("u");
    // The refusal has a fixed text; the "u" sent by the server does not appear in it.
    QTest::newRow("200 is refused") << QByteArray("{\"code\":200,\"message\":\"u\"}") << false
                                    << QStringLiteral("Exception: Failed to upload file !");
    QTest::newRow("code as text") << QByteArray("{\"code\":\"201\",\"message\":\"u\"}") << false
                                  << QStringLiteral("The upload answer has no integer \"code\".");
    QTest::newRow("no message") << QByteArray("{\"code\":201}") << false
                                << QStringLiteral("The upload answer has no text \"message\".");
}

void TestStorageHelper::answerCodes() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, succeeds);
    QFETCH(QString, message);
    // The handler holds answer by reference, which works because answer is declared before the
    // server and so outlives it.
    ScriptedHttpServer server([&](const auto &) { return Reply::json(answer); });
    const auto result =
        upload(server, writeFile(QStringLiteral("a.jpg"), "x"), QStringLiteral("b"), QStringLiteral("f"));
    // This check comes first because the next line picks value() or failure() by the expected
    // outcome, not the actual one.
    QCOMPARE(result.isValue(), succeeds);
    QCOMPARE(succeeds ? result.value() : result.failure().message, message);
}

void TestStorageHelper::metadataIsEscaped() {
    const QByteArray metadata =
        MobileStorageHelper::metadata(QStringLiteral("b\"x"), QStringLiteral("f\\g/h"));
    // With the C++ escapes removed, b"x becomes b\"x and f\g/h becomes f\\g/h; the forward slash
    // stays as it is.
    QCOMPARE(metadata, QByteArray("{\"bucketName\":\"b\\\"x\",\"path\":\"f\\\\g/h\"}"));
    QVERIFY(nlohmann::json::accept(metadata.toStdString()));
}

void TestStorageHelper::missingFileFails() {
    ScriptedHttpServer server([](const auto &) { return Reply::json("{\"code\":201,\"message\":\"u\"}"); });
    // The server would answer 201, so the failure can only come from the file, which is never
    // written.
    const auto result =
        upload(server, m_dir.filePath(QStringLiteral("gone.png")), QStringLiteral("b"), QStringLiteral("f"));
    QVERIFY(result.isFailure());
    QVERIFY(result.failure().message.startsWith(QStringLiteral("Cannot read the file")));
    QVERIFY(server.requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestStorageHelper)
#include "tst_storage_helper.moc"
