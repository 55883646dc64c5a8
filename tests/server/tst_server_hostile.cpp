// Hostile input to txp-server: SQL meta-characters in every search, path
// tricks in uploads and file addresses, bodies of the wrong kind and a
// 100 MB body. Each is refused or harmless, and the database stays whole.
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace servertest;

namespace {

// What the uploads send as a picture. The rows that expect 200 need contents the server accepts as
// one, since plain text under a .png name gets 415.
const std::string kPng =
    QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8A"
                           "AAAASUVORK5CYII=")
        .toStdString();

// Opens the server's database file beside the server, read-only.
QString databaseCheck(const QString &path, const char *sql) {
    // Gives the first column of the first row as text. Opening, preparing or stepping that fails
    // leaves the answer empty, so a caller has to know that its query normally gives something.
    sqlite3 *db = nullptr;
    QString answer;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        // The statement goes before the connection, because sqlite3_close() refuses to close while
        // one is open. Both calls accept null, so they also cover a failed prepare or open.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

// Joins four row counts into one text, such as 12/340/25/900, so a single comparison shows a row
// added to or lost from any of these tables. A changed row that leaves the counts alone does not
// show.
const char *const kCounts =
    "SELECT (SELECT COUNT(*) FROM workspaces) || '/' || (SELECT COUNT(*) FROM analyses) ||"
    " '/' || (SELECT COUNT(*) FROM users) || '/' || (SELECT COUNT(*) FROM test_prices)";

} // namespace

// The tests share one server and one database. m_counts is the baseline that searches and refused
// bodies must leave as it was. A test that creates counted rows has to take it again, as
// concurrentWritesAllLand does, or the later comparisons fail. m_console sends requests through
// the application's repositories, while RawClient sends requests put together by hand.
class TestServerHostile : public QObject {
    Q_OBJECT

private:
    // Declared before m_console, which is built on it, so it is destroyed after it.
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<ServerFixture> m_console;
    std::string m_token;
    QString m_counts;
    QString m_listId;

    // Posts a form of two parts. The file is declared as image/png whatever its bytes are, so a
    // refusal has to come from the contents. The application id is sent because without it the
    // answer would be 403 and the row would test nothing else.
    httplib::Result upload(const std::string &fileName, const std::string &bytes,
                           const std::string &metadata) {
        RawClient client(*m_server);
        const httplib::MultipartFormDataItems form{{"file", bytes, fileName, "image/png"},
                                                   {"metadata", metadata, "", "application/json"}};
        return client.http().Post("/storage/upload_file", {{"appId", Env::adminAppId().toStdString()}}, form);
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
        m_console = std::make_unique<ServerFixture>(*m_server);
        // signInAs() gives an error text, so an empty one means success.
        QCOMPARE(m_console->signInAs(QString::fromLatin1(ServerFixture::kAdministratorPhone)), QString());
        RawClient client(*m_server);
        m_token = client.session("01000000005");
        QVERIFY(!m_token.empty());
        // TAKE leaves the function when there is no value, so the lines after it can use the
        // result directly. The first workspace leads to a price list for the searches within a
        // list.
        TAKE(page, await(m_console->workspaces->getWorkspaces(0, 1)));
        TAKE(lists,
             await(m_console->priceLists->getPriceListForWorkspace(*page.first.first().workSpace->id)));
        m_listId = *lists.first().id;
        m_counts = databaseCheck(m_server->databasePath(), kCounts);
        // Two failed queries would compare as equal, so an empty baseline would let every later
        // comparison pass.
        QVERIFY(!m_counts.isEmpty());
    }

    void searchesTakeMetaCharactersLiterally_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote or true") << "' OR '1'='1";
        QTest::newRow("drop table") << "\"; DROP TABLE workspaces; --";
        // The two LIKE wildcards follow. Taken as a pattern, % would match every name and _ every
        // name that is not empty.
        QTest::newRow("like any") << "%";
        QTest::newRow("like one") << "_";
        QTest::newRow("quote comment") << "a'--";
        QTest::newRow("backslash") << "\\";
        QTest::newRow("union") << "x' UNION SELECT id, name FROM users --";
        // The row that has to find something: without it, a search that never returned anything
        // would pass this test.
        QTest::newRow("parenthesis") << "(Serum";
    }
    // Checks each hit for the text itself instead of expecting no hits. A wildcard that was not
    // escaped shows up as a name without it: a workspace called Alpha returned for % fails here.
    // TAKE also fails the row when a search ends in an error, as a broken SQL statement would.
    void searchesTakeMetaCharactersLiterally() {
        QFETCH(QString, text);
        TAKE(workspaces, await(m_console->workspaces->searchWorkspaces(text)));
        for (const auto &workspace : workspaces)
            QVERIFY2(workspace->name.contains(text, Qt::CaseInsensitive), qPrintable(workspace->name));
        TAKE(tests, await(m_console->masterTests->searchForTests(text)));
        for (const auto &test : tests)
            QVERIFY2(test.name.contains(text, Qt::CaseInsensitive), qPrintable(test.name));
        TAKE(prices, await(m_console->priceLists->searchForTestInPriceList(m_listId, text)));
        for (const auto &price : prices)
            QVERIFY2(price.name.contains(text, Qt::CaseInsensitive), qPrintable(price.name));
        // Only the plain text matches something in the demo names.
        QCOMPARE(workspaces.isEmpty() && tests.isEmpty(), text != QStringLiteral("(Serum"));
        // Runs after each row, so a statement smuggled in through the text would show as a changed
        // count or, with a dropped table, as an empty answer.
        QCOMPARE(databaseCheck(m_server->databasePath(), kCounts), m_counts);
    }

    // The expected status depends on where the trick sits. The sent file name is not used for
    // storing, so odd ones still get 200. The bucket and path do decide the folder and are refused
    // with 400, and contents that are no picture get 415.
    void uploadsAreStoredUnderMadeUpNamesOnly_data() {
        QTest::addColumn<std::string>("fileName");
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<std::string>("metadata");
        QTest::addColumn<int>("status");
        const std::string folder = R"({"bucketName":"tarvex","path":"profiles"})";
        QTest::newRow("climbing file name") << std::string("../../../escaped.png") << kPng << folder << 200;
        QTest::newRow("absolute file name") << std::string("/tmp/escaped.png") << kPng << folder << 200;
        QTest::newRow("climbing folder")
            << std::string("a.png") << kPng
            << std::string(R"({"bucketName":"tarvex","path":"../../escaped"})") << 400;
        QTest::newRow("absolute folder")
            << std::string("a.png") << kPng << std::string(R"({"bucketName":"tarvex","path":"/tmp"})") << 400;
        QTest::newRow("bucket with a slash")
            << std::string("a.png") << kPng << std::string(R"({"bucketName":"../x","path":"p"})") << 400;
        // A folder part beginning with a dot is refused below an ordinary folder too, not only at
        // the start of the path.
        QTest::newRow("hidden folder")
            << std::string("a.png") << kPng << std::string(R"({"bucketName":"tarvex","path":"p/.scratch"})")
            << 400;
        QTest::newRow("not a picture")
            << std::string("photo.png") << std::string("#!/bin/sh\nrm -rf /\n") << folder << 415;
        QTest::newRow("metadata not json")
            << std::string("a.png") << kPng << std::string("bucket=tarvex") << 400;
    }
    void uploadsAreStoredUnderMadeUpNamesOnly() {
        QFETCH(std::string, fileName);
        QFETCH(std::string, bytes);
        QFETCH(std::string, metadata);
        QFETCH(int, status);
        const auto answer = upload(fileName, bytes, metadata);
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        const QDir root(m_server->filesPath());
        // Where the climbing name would land: from files/tarvex/profiles, three steps up lead
        // through tarvex and files to the directory that holds files.
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("../escaped.png"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escaped.png")));
        // A refused upload has no address to check, only a reason in plain text.
        if (status != 200) {
            QCOMPARE(answer->get_header_value("Content-Type"), std::string("text/plain; charset=utf-8"));
            QVERIFY(!answer->body.empty());
            return;
        }
        const std::string url = nlohmann::json::parse(answer->body).at("message");
        // The address must carry nothing of the name that was sent.
        QVERIFY(url.find("escaped") == std::string::npos);
        const QString path = QUrl(QString::fromStdString(url)).path();
        QVERIFY(path.startsWith(QStringLiteral("/storage/files/tarvex/profiles/")));
        // Cuts the public prefix off, so /storage/files/tarvex/profiles/x.png is looked for as
        // tarvex/profiles/x.png below the files folder. This proves that the address leads to a
        // stored file.
        QVERIFY(QFileInfo::exists(root.filePath(path.mid(QStringLiteral("/storage/files/").size()))));
    }

    void fileAddressesCannotLeaveTheFilesFolder_data() {
        QTest::addColumn<std::string>("path");
        // The database lies beside the files folder, so one step up reaches a file that really
        // exists. A 404 therefore means that the way out is closed and not that nothing was there.
        QTest::newRow("dot dot") << std::string("/storage/files/../server.sqlite");
        QTest::newRow("encoded dot dot") << std::string("/storage/files/%2e%2e/server.sqlite");
        QTest::newRow("encoded slash") << std::string("/storage/files/..%2fserver.sqlite");
        // The first step up only leaves demo; the second would leave the files folder.
        QTest::newRow("deep") << std::string("/storage/files/demo/../../server.sqlite");
        QTest::newRow("scratch folder") << std::string("/storage/files/.scratch/x.xlsx");
    }
    void fileAddressesCannotLeaveTheFilesFolder() {
        QFETCH(std::string, path);
        RawClient client(*m_server);
        const auto answer = client.http().Get(path);
        QVERIFY(answer);
        QCOMPARE(answer->status, 404);
        // Every SQLite database file begins with these words, so finding them would mean that the
        // database itself was sent.
        QVERIFY(answer->body.find("SQLite format") == std::string::npos);
    }

    // An empty message leaves the wording open; the status, the content type and a body that is
    // not empty are checked in every row.
    void badBodiesAreRefusedInPlainText_data() {
        QTest::addColumn<std::string>("method");
        QTest::addColumn<std::string>("path");
        QTest::addColumn<std::string>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<std::string>("message");
        QTest::newRow("not json") << std::string("POST") << std::string("/api/analysis")
                                  << std::string("name=x") << 400
                                  << std::string("The request body is not valid JSON.");
        QTest::newRow("a list") << std::string("POST") << std::string("/api/analysis") << std::string("[1]")
                                << 400 << std::string("The request body must be a JSON object.");
        QTest::newRow("name of the wrong kind") << std::string("POST") << std::string("/api/workspace")
                                                << std::string(R"({"name":5})") << 400 << std::string("");
        QTest::newRow("missing workspace") << std::string("POST") << std::string("/api/price-list")
                                           << std::string(R"({"name":"x"})") << 400 << std::string("");
        QTest::newRow("unknown branch")
            << std::string("PUT") << std::string("/api/branches")
            << std::string(R"({"id":"nope","name":"x"})") << 404 << std::string("No branch has the id nope.");
        // The id x names nothing, yet the answer is about "active", so the value is checked before
        // the workspace is looked up.
        QTest::newRow("switch of two")
            << std::string("POST") << std::string("/api/workspace/change-activation")
            << std::string(R"({"resourceId":"x","active":2})") << 400
            << std::string("\"active\" must be 0 or 1.");
        QTest::newRow("negative page")
            << std::string("GET") << std::string("/api/admin/workspaces?page=-1") << std::string() << 400
            << std::string("\"page\" must be a whole number from 0.");
        QTest::newRow("huge page size")
            << std::string("GET") << std::string("/api/admin/workspaces?size=100000") << std::string() << 400
            << std::string("\"size\" must be between 1 and 200.");
        // 200,000 opening brackets and no closing one. A parser that calls itself for each level
        // could run out of stack here, so the point is to get an answer at all.
        QTest::newRow("deep nesting") << std::string("POST") << std::string("/api/analysis")
                                      << std::string(200000, '[') << 400 << std::string("");
        // The bytes ff and fe never occur in valid UTF-8.
        QTest::newRow("invalid utf-8 name")
            << std::string("POST") << std::string("/api/analysis") << std::string("{\"name\":\"\xff\xfe\"}")
            << 400 << std::string("");
    }
    void badBodiesAreRefusedInPlainText() {
        QFETCH(std::string, method);
        QFETCH(std::string, path);
        QFETCH(std::string, body);
        QFETCH(int, status);
        QFETCH(std::string, message);
        RawClient client(*m_server);
        // An open session, so that the refusal comes from the request and not from a 401.
        const auto headers = RawClient::bearer(m_token);
        const auto answer = method == "GET"   ? client.http().Get(path, headers)
                            : method == "PUT" ? client.http().Put(path, headers, body, "application/json")
                                              : client.http().Post(path, headers, body, "application/json");
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        QCOMPARE(answer->get_header_value("Content-Type"), std::string("text/plain; charset=utf-8"));
        QVERIFY(!answer->body.empty());
        if (!message.empty())
            QCOMPARE(answer->body, message);
        // A refused request must not leave a row behind.
        QCOMPARE(databaseCheck(m_server->databasePath(), kCounts), m_counts);
    }

    void aHundredMegabyteBodyIsRefused() {
        RawClient client(*m_server);
        // 100u << 20 is 104,857,600 bytes, sent in pieces of one mebibyte so that the test never
        // holds the whole body.
        const size_t size = 100u << 20;
        const std::string chunk(1 << 20, 'a');
        const auto answer = client.http().Post(
            "/api/workspace", RawClient::bearer(m_token), size,
            [&chunk](size_t offset, size_t length, httplib::DataSink &sink) {
                Q_UNUSED(offset);
                // httplib asks again with what is left until the announced size is reached. The
                // smaller of the two lengths keeps a piece within both the chunk and the rest, and
                // a failed write returns false, which ends the sending.
                return sink.write(chunk.data(), std::min(length, chunk.size()));
            },
            "application/json");
        // The server may also close the connection before reading it all.
        if (answer)
            QCOMPARE(answer->status, 413);
        // Uses a new connection, since the first may have been closed, and shows that the server
        // still answers.
        RawClient after(*m_server);
        const auto roles = after.http().Get("/api/roles", RawClient::bearer(m_token));
        QVERIFY(roles);
        QCOMPARE(roles->status, 200);
    }

    // Writers on several connections at once: every create lands, none is
    // refused for a busy database.
    void concurrentWritesAllLand() {
        constexpr int kThreads = 6;
        constexpr int kEach = 15;
        TAKE(before, await(m_console->masterTests->getTests(0)));
        std::atomic<int> created{0};
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t) {
            // Each thread has its own client and so its own connection. t is copied because the
            // loop goes on changing it; the rest can be taken by reference since the threads are
            // joined before the function ends.
            writers.emplace_back([&, t] {
                RawClient client(*m_server);
                for (int i = 0; i < kEach; ++i) {
                    // Numbers run from 0 to 14 in the first thread, 100 to 114 in the second and
                    // so on, so names stay distinct while kEach is at most 100.
                    const std::string body =
                        R"({"name":"Concurrent )" + std::to_string(t * 100 + i) + R"("})";
                    const auto answer = client.http().Post("/api/analysis", RawClient::bearer(m_token), body,
                                                           "application/json");
                    if (answer && answer->status == 201)
                        ++created;
                }
            });
        }
        // Joined before the first check: a failing QCOMPARE returns at once, and destroying a
        // thread that was not joined ends the whole program.
        for (auto &writer : writers)
            writer.join();
        QCOMPARE(created.load(), kThreads * kEach);
        TAKE(found, await(m_console->masterTests->searchForTests(QStringLiteral("Concurrent "))));
        // Ninety were created, but the search gives at most 50, so qMin(90, 50) expects 50. The
        // total in the next check accounts for all ninety.
        QCOMPARE(found.size(), qMin(kThreads * kEach, 50));
        TAKE(after, await(m_console->masterTests->getTests(0)));
        QCOMPARE(after.second, before.second + kThreads * kEach);
        // The new analyses change the counts, so the last test needs a new baseline.
        m_counts = databaseCheck(m_server->databasePath(), kCounts);
    }

    void theDatabaseIsWholeAfterwards() {
        // SQLite answers with the single row "ok" when it finds no damage and otherwise with a
        // description, so reading the first row is enough.
        QCOMPARE(databaseCheck(m_server->databasePath(), "PRAGMA integrity_check"), QStringLiteral("ok"));
        QCOMPARE(databaseCheck(m_server->databasePath(), kCounts), m_counts);
    }
};

QTEST_GUILESS_MAIN(TestServerHostile)
#include "tst_server_hostile.moc"
