// The problem report: the console's recent requests and log lines, kept in
// bounded memory, and the archive that holds them with the console's
// setting. Canaries (a session token, a one-time code, phone numbers, a
// user name, the user's file names) are planted where the console really
// meets them (headers, queries, paths, bodies, error lines, free text), and
// none may reach the archive, while the lines that carried them do.
#include "core/log/ConsoleLogger.h"
#include "core/log/ProblemReport.h"
#include "core/log/ReportArchive.h"
#include "core/network/interceptors/RequestLoggerInterceptor.h"
#include "workbook/ZipEntryReader.h"

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The token has three parts separated by dots. The last part is also searched for alone, to catch
// a redaction that stops at a dot.
const QString kToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.canaryTokenPayload.c2lnbmF0dXJl");
const QString kCode = QStringLiteral("918273");
const QString kPhone = QStringLiteral("7701234567");
// The same number as kPhone with its country code in front, so finding kPhone in a part also
// reveals a leak of this one.
const QString kFullPhone = QStringLiteral("+9647701234567");
const QString kUserName = QStringLiteral("Zainab Canary");
const QString kDownloadName = QStringLiteral("CanaryLab20240501140509");
const QString kImportFile = QStringLiteral("Canary Prices 2024.xlsx");
const QString kPicture = QStringLiteral("canary-face.png");

// Every request carries the token in its Authorization header, so each logged request is a chance
// for it to leak.
HttpRequest request(const QByteArray &method, const QString &path, QueryParams query = {}) {
    HttpRequest built;
    built.method = method;
    built.baseUrl = QStringLiteral("http://127.0.0.1:8080");
    built.path = path;
    built.query = std::move(query);
    built.headers.set("Authorization", ("Bearer " + kToken).toUtf8());
    return built;
}

HttpResponse answer(int status, const char *json) {
    HttpResponse response;
    response.statusCode = status;
    response.data = nlohmann::json::parse(json);
    return response;
}

// What a session of the console leaves in the logger: a sign-in with its
// code, the signed-in user read back, a user saved, a picture uploaded, an
// export and a failed import, and lines written by the console's code.
void runSession(ConsoleLogger &logger) {
    // The caller owns the logger, so the shared pointer gets a deleter that does nothing; the
    // default one would delete an object that lives on the caller's stack. The interceptor does
    // not outlive this function.
    RequestLoggerInterceptor log(std::shared_ptr<ConsoleLogger>(&logger, [](ConsoleLogger *) {}));
    // The phone number sits in the path and the code in the query, so both places have to be
    // hidden.
    HttpRequest verify = request(
        "POST", QStringLiteral("/otp/verify/") + kPhone,
        {{QStringLiteral("countryCode"), QStringLiteral("+964")}, {QStringLiteral("pinCode"), kCode}});
    QCoro::waitFor(log.onRequest(verify));
    log.onResponse(verify,
                   answer(200, R"({"token":"eyJhbGciOiJIUzI1NiJ9.canaryTokenPayload.c2lnbmF0dXJl"})"));

    HttpRequest me = request("GET", QStringLiteral("/api/admin/users/me"));
    QCoro::waitFor(log.onRequest(me));
    log.onResponse(me,
                   answer(200, R"({"id":"u1","userName":"Zainab Canary","phoneNumber":"+9647701234567"})"));

    HttpRequest save = request("PUT", QStringLiteral("/api/admin/users/u1"));
    nlohmann::ordered_json body;
    body["userName"] = kUserName.toStdString();
    body["phone"] = kFullPhone.toStdString();
    save.body = body;
    QCoro::waitFor(log.onRequest(save));
    log.onResponse(save, answer(200, R"({"ok":true})"));

    // The picture's name goes out inside a multipart body and comes back in the JSON answer.
    HttpRequest upload = request("POST", QStringLiteral("/api/files"));
    MultipartBody parts;
    parts.parts.append(MultipartPart{"file", "PNG", kPicture.toUtf8(), QByteArray("image/png")});
    upload.body = parts;
    QCoro::waitFor(log.onRequest(upload));
    log.onResponse(upload, answer(201, R"({"fileName":"canary-face.png"})"));

    // The failing request: the user name is in the query and again in the server's message, where
    // no key marks it as a name.
    HttpRequest search =
        request("GET", QStringLiteral("/api/admin/users"),
                {{QStringLiteral("page"), QStringLiteral("0")}, {QStringLiteral("search"), kUserName}});
    QCoro::waitFor(log.onRequest(search));
    QCoro::waitFor(log.onError(HttpError(HttpErrorKind::badResponse, QStringLiteral("Server error"), search,
                                         answer(500, R"({"message":"no user Zainab Canary"})"))));

    // The download's name and the home folder appear in free text. No key announces them, so
    // redaction by entry name cannot help here.
    logger.log(LogType::info, QStringLiteral("Exported %1 to %2")
                                  .arg(kDownloadName, QDir::homePath() + QStringLiteral("/Documents/") +
                                                          kDownloadName + QStringLiteral(".xlsx")));
    // The import file's name is not among sessionValues(), so it has to be removed without the
    // report being told of it. It contains blanks, so removing up to the first blank would leave
    // part of it.
    logger.log(LogType::error,
               QStringLiteral("Importing failed: Cannot read the file /media/usb/%1: Permission denied")
                   .arg(kImportFile));
    logger.log(LogType::warning, QStringLiteral("Session of %1 (%2) ends").arg(kUserName, kFullPhone));
    logger.log(LogType::debug, QStringLiteral("retrying with Authorization: Bearer %1").arg(kToken));
}

// What the report dialog knows of the session: the stored token, the
// signed-in user, the downloads list.
QStringList sessionValues() {
    // These values are given to the report to be removed wherever they occur. The one-time code,
    // the imported file and the picture are left out on purpose of the list's role: they must
    // disappear by other rules.
    return {kToken, kUserName, kFullPhone, kDownloadName, kDownloadName + QStringLiteral(".xlsx")};
}

// The values are positional: console version, Qt version, system, language, theme and window size,
// in the order the about part is checked.
ProblemReport::Setting setting() {
    return {
        QStringLiteral("1.4.0"), QStringLiteral("6.4.2"), QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
        QStringLiteral("ar"),    QStringLiteral("dark"),  QSize(1280, 800)};
}

} // namespace

// Plays one console session into a logger, writes the archive once and reads its parts back into
// memory; the next tests only search those texts. One checks that the useful content is there, the
// other that no canary is, and both are needed, since an empty archive would satisfy the second.
// The last two tests stand apart and build their own history and archives. They share only the
// temporary folder, which is removed with the test object.
class TestProblemReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void archiveHoldsEveryPart();
    void canariesNeverReachTheArchive_data();
    void canariesNeverReachTheArchive();
    void historyKeepsOnlyTheLatest();
    void failedWriteLeavesNoArchive();

private:
    QTemporaryDir m_dir;
    // Filled by initTestCase, which Qt Test runs before the other slots.
    std::map<std::string, std::string> m_archive; // part name -> text
};

void TestProblemReport::initTestCase() {
    ConsoleLogger logger;
    // The sink swallows the lines so that the canaries are not printed; the logger's history, from
    // which the report is made, is still filled.
    logger.setSink([](const QString &) {});
    runSession(logger);
    const QString path = m_dir.filePath(QStringLiteral("report.zip"));
    // The archive is made from the history and the session's values, so everything found in it has
    // passed through the logger or the setting.
    ReportArchive::write(path, ProblemReport(setting(), logger.history(), sessionValues()));
    ZipEntryReader reader(path.toStdString());
    for (const QString &name :
         {ProblemReport::kAboutPart, ProblemReport::kRequestsPart, ProblemReport::kLogPart}) {
        QVERIFY2(reader.contains(name.toStdString()), qPrintable(name));
        m_archive[name.toStdString()] = reader.read(name.toStdString());
    }
    // Once the write has succeeded, no file with the temporary ".part" name may remain beside the
    // archive.
    QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
}

void TestProblemReport::archiveHoldsEveryPart() {
    // The key is written out as text. If the part had another name, operator[] would create an
    // empty entry and the checks below would fail.
    const QString about = QString::fromStdString(m_archive["about.txt"]);
    for (const char *line :
         {"console version: 1.4.0", "Qt version: 6.4.2", "system: Debian GNU/Linux 12 (bookworm)",
          "language: ar", "theme: dark", "window size: 1280 x 800"})
        QVERIFY2(about.contains(QLatin1String(line)), qPrintable(about));

    const QStringList requests =
        QString::fromStdString(m_archive["requests.txt"]).split(u'\n', Qt::SkipEmptyParts);
    // One heading line and one line for each of the five requests of the session.
    QCOMPARE(requests.size(), 1 + 5);
    QCOMPARE(requests.constFirst(), QStringLiteral("time\tmethod\tpath\tstatus\tms\toutcome"));
    // Method, path with the query's names only, status, time taken, outcome.
    const QList<QStringList> expected{{"POST", "/otp/verify/<redacted>?countryCode&pinCode", "200", "ok"},
                                      {"GET", "/api/admin/users/me", "200", "ok"},
                                      {"PUT", "/api/admin/users/u1", "200", "ok"},
                                      {"POST", "/api/files", "201", "ok"},
                                      {"GET", "/api/admin/users?page&search", "500", "badResponse"}};
    // i + 1 skips the heading. Time and duration differ from run to run, so they are only checked
    // for form, while the other four fields are compared exactly.
    for (int i = 0; i < expected.size(); ++i) {
        const QStringList fields = requests.at(i + 1).split(u'\t');
        QCOMPARE(fields.size(), 6);
        QVERIFY(QDateTime::fromString(fields.at(0), Qt::ISODateWithMs).isValid());
        QCOMPARE((QStringList{fields.at(1), fields.at(2), fields.at(3), fields.at(5)}), expected.at(i));
        bool isNumber = false;
        // toLongLong returns 0 for text that is not a number, which would pass the comparison; the
        // flag tells the two apart and is set before it is read.
        QVERIFY(fields.at(4).toLongLong(&isNumber) >= 0 && isNumber);
    }

    const QString log = QString::fromStdString(m_archive["log.txt"]);
    // Requests, answers and the error logged, and the console's own lines.
    QCOMPARE(log.count(QStringLiteral("--> ")), 5);
    // Four answers and the one error: a failed request also writes an arrow line, so both counts
    // are 5.
    QCOMPARE(log.count(QStringLiteral("<-- ")), 5);
    // The lines must survive with their harmless words; dropping a whole line would hide the
    // canaries too, but make the report useless.
    for (const char *kept : {"Exported", "Importing failed: Cannot read the file /media/usb/", "Session of",
                             "retrying with Authorization: Bearer <redacted>"})
        QVERIFY2(log.contains(QLatin1String(kept)), qPrintable(log));
}

// Besides whole values the rows hold fragments, such as one word of the user name or the number
// without its plus, which a replacement of exact values only could leave behind.
void TestProblemReport::canariesNeverReachTheArchive_data() {
    QTest::addColumn<QString>("canary");
    QTest::newRow("session token") << kToken;
    QTest::newRow("token's signature alone") << QStringLiteral("c2lnbmF0dXJl");
    QTest::newRow("one-time code") << kCode;
    QTest::newRow("phone number in the sign-in path") << kPhone;
    QTest::newRow("phone number with country code") << kFullPhone;
    QTest::newRow("phone number without plus") << kFullPhone.mid(1);
    QTest::newRow("user name") << kUserName;
    QTest::newRow("user name, one word") << QStringLiteral("Zainab");
    QTest::newRow("downloaded workbook") << kDownloadName;
    QTest::newRow("imported workbook") << QStringLiteral("Canary Prices");
    QTest::newRow("uploaded picture") << QStringLiteral("canary-face");
    QTest::newRow("home folder") << QDir::homePath() + u'/';
}

void TestProblemReport::canariesNeverReachTheArchive() {
    QFETCH(QString, canary);
    // Every part is searched, ignoring case, because a value hidden in the log could still stand
    // in the request list.
    for (const auto &[name, text] : m_archive) {
        const QString part = QString::fromStdString(text);
        QVERIFY2(
            !part.contains(canary, Qt::CaseInsensitive),
            qPrintable(QString::fromStdString(name) + QStringLiteral(" holds ") + canary + u'\n' + part));
    }
}

// Adds more than each limit and expects the oldest entries to go. With 600 lines numbered from 0
// and the last 500 kept, the first is 100 and the last 599; with 250 requests and 200 kept, they
// are 50 and 249.
void TestProblemReport::historyKeepsOnlyTheLatest() {
    RecentHistory history;
    for (int i = 0; i < RecentHistory::kMaxLines + 100; ++i)
        history.addLine(QStringLiteral("line %1").arg(i));
    for (int i = 0; i < RecentHistory::kMaxRequests + 50; ++i) {
        RequestRecord record;
        record.path = QStringLiteral("/r/%1").arg(i);
        history.addRequest(record);
    }
    const QStringList lines = history.lines();
    QCOMPARE(lines.size(), RecentHistory::kMaxLines);
    // Only the end is compared, as the history puts text of its own before each line. The leading
    // blank makes sure the whole message is matched.
    QVERIFY(lines.constFirst().endsWith(QStringLiteral(" line 100")));
    QVERIFY(lines.constLast().endsWith(QStringLiteral(" line 599")));
    const QList<RequestRecord> requests = history.requests();
    QCOMPARE(requests.size(), RecentHistory::kMaxRequests);
    QCOMPARE(requests.constFirst().path, QStringLiteral("/r/50"));
    QCOMPARE(requests.constLast().path, QStringLiteral("/r/249"));
}

// The folder "gone" is never created, so the write cannot open its target. It has to report this
// by an exception and leave no file at that path.
void TestProblemReport::failedWriteLeavesNoArchive() {
    const RecentHistory empty;
    // An empty history and no session values still make a valid report, used for both writes
    // below.
    const ProblemReport report(setting(), empty, {});
    const QString missingFolder = m_dir.filePath(QStringLiteral("gone/report.zip"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ReportArchive::write(missingFolder, report));
    QVERIFY(!QFile::exists(missingFolder));
    // An archive already there is replaced whole.
    const QString existing = m_dir.filePath(QStringLiteral("again.zip"));
    QFile old(existing);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("not a zip") > 0);
    // Closing flushes the old bytes to disk before the archive is written over them.
    old.close();
    ReportArchive::write(existing, report);
    // The old content was no zip, so opening the file and finding a part shows that the new
    // archive took its place.
    ZipEntryReader reader(existing.toStdString());
    QVERIFY(reader.contains("about.txt"));
}

// The coroutines need an application object but no window, so the test also runs without a
// display.
QTEST_GUILESS_MAIN(TestProblemReport)
#include "tst_problem_report.moc"
