/*
 * Runs the repository calls of a console against loopback servers that send mutated answers, and
 * checks that each call ends in time, fails readably, leaks no token and follows no redirect.
 * run() draws operation and mutation pairs from a seed and deals them to lanes, each with its own
 * servers, store and repositories. A lane runs one operation at a time: begin() clears the
 * counters, respond() serves the answers, judge() writes the report. The lanes share that report
 * and take turns on one event loop. recordSeeds() drives the same operations against a real server
 * to collect the seeds.
 */
#include "HostileRun.h"

#include "LogCapture.h"
#include "MemoryKeyStore.h"
#include "TestImages.h"

#include "core/config/env/Env.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/MobileExcelHelper.h"
#include "core/config/helpers/MobileStorageHelper.h"
#include "core/config/http_modules/TarvexAssetHttpModule.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/config/http_modules/TarvexProHttpModule.h"
#include "core/data/downloads/data_sources/DownloadsLocalDataSource.h"
#include "core/data/downloads/repositories/DownloadsRepository.h"
#include "core/data/master_test_data/data_sources/MasterTestRemoteDataSource.h"
#include "core/data/master_test_data/repositories/MasterTestRepository.h"
#include "core/data/orders/data_sources/OrdersRemoteDataSource.h"
#include "core/data/orders/repositories/OrdersRepository.h"
#include "core/data/platform_users/data_sources/PlatformUserRemoteDataSource.h"
#include "core/data/platform_users/repositories/PlatformUserRepository.h"
#include "core/data/price_lists/data_sources/PriceListsRemoteDataSource.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"
#include "core/data/sign_in/data_sources/SignInRemoteDataSource.h"
#include "core/data/sign_in/repositories/SignInRepository.h"
#include "core/data/workspaces/data_sources/SetupWorkspaceRemoteDataSource.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/failures/Result.h"
#include "core/network/http/HttpClient.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

namespace hostile {

namespace {

using Wire = HostileServer::Wire;

// Every file of a download lands here; every picked file is the one given.
// Copies are returned: QCoro 0.8's co_return may move from a member, and
// the next export would then save into the working folder.
class FixedDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return QString(file); }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return QString(folder); }
    QString file;
    QString folder;
};

// The inputs of the operations. A recording run learns real ids from the
// answers; a hostile run keeps these, whatever the answers say.
struct Inputs {
    QString workspaceId = QStringLiteral("ws-0001");
    QString priceListId = QStringLiteral("pl-0001");
    QString branchId = QStringLiteral("br-0001");
    QString roleId = QStringLiteral("role-0001");
    QString workspaceUserId = QStringLiteral("user-0001");
    QString platformUserId = QStringLiteral("user-0002");
    QString masterTestId = QStringLiteral("mt-0001");
    QString masterTestName = QStringLiteral("Glucose");
    // Kept apart from masterTestId because adding a price wants a test the list does not have yet,
    // while updating one wants a test already priced there.
    QString pricedTestId = QStringLiteral("mt-0002");
    QString masterWorkbook;
    QString priceWorkbook;
    QString picture;
    QString phone = QStringLiteral("01000000001");
    QString code = QStringLiteral("123456");
    // Raised before each create or export, so names, phone numbers and file names differ within a
    // lane: the third such call of a lane builds its name with 3.
    int created = 0;
};

// The common form of all results. The message is filled on failure and stays empty on success.
struct Outcome {
    bool value = false;
    QString message;
};

// Drops the value type, so that operations with different results fit one function pointer type
// and one table.
template <typename T> Outcome outcomeOf(const Result<T> &result) {
    return result.isValue() ? Outcome{true, {}} : Outcome{false, result.failure().message};
}

// Declared ahead because the Operation type takes a Lane, while Lane itself is defined further
// down.
class Lane;
using Operation = QCoro::Task<Outcome> (*)(Lane &lane);

struct NamedOperation {
    const char *name;
    Operation run;
};

const std::vector<NamedOperation> &operations();

// One console stack (box store, both modules, every repository) with its
// own loopback server, and a second server that redirects point to.
class Lane {
public:
    // The servers and the temporary folder are members with default construction, so they exist
    // before this body asks for their URL and paths. The generator mixes seed and lane: seed 1
    // gives lane 2 the start 7921, seed 2 gives lane 0 the start 15838. A lane thus has its own
    // stream, and the same seed repeats it.
    Lane(int laneIndex, const RunOptions &options, const QHash<QString, Seed> *seedAnswers)
        : index(laneIndex)
        , m_seeds(seedAnswers)
        , random(options.seed * 7919u + quint32(laneIndex)) {
        // One limit serves all three phases of a request, which is why hangLimitMs() counts three
        // times the time-out per attempt.
        const HttpTimeout timeout{options.timeoutMs, options.timeoutMs, options.timeoutMs};
        // Attached before the modules that share this logger are built, so that lines they write
        // from the start can be scanned.
        capture = std::make_unique<LogCapture>(logger);
        TarvexProDatabaseModule::Settings settings;
        settings.folder = dir.filePath(QStringLiteral("store"));
        settings.keyStore = std::make_shared<MemoryKeyStore>();
        database = std::make_shared<TarvexProDatabaseModule>(logger, settings);
        auto client = HttpClient::init(HttpSetting{server.url(), timeout}, logger);
        // The callback only counts ended sessions; run() adds the counts of all lanes to the
        // report. It holds this, like the responders below, so a Lane must not move once built.
        mainModule =
            std::make_shared<TarvexProHttpModule>(client, database, log, [this](bool) { ++sessionEnds; });
        assetModule = std::make_shared<TarvexAssetHttpModule>(log, HttpSetting{server.url(), timeout});
        dialogs->folder = dir.filePath(QStringLiteral("downloads"));
        QDir().mkpath(dialogs->folder);
        storage = std::make_shared<MobileStorageHelper>(assetModule);
        excel = std::make_shared<MobileExcelHelper>(mainModule, dialogs, options.timeoutMs);
        local = std::make_shared<SignInLocalDataSource>(database);
        // Comes before prepare(), which saves a user model through this data source.
        local->registerModelAdapters();
        signIn = std::make_shared<SignInRepository>(
            std::make_shared<SignInRemoteDataSource>(mainModule, assetModule), local, storage);
        workspaces = std::make_shared<SetupWorkspaceRepository>(
            std::make_shared<SetupWorkspaceRemoteDataSource>(mainModule, QStringLiteral("WorkSpaceID")),
            storage);
        priceLists = std::make_shared<PriceListsRepository>(
            std::make_shared<PriceListsRemoteDataSource>(mainModule), excel);
        masterTests = std::make_shared<MasterTestRepository>(
            std::make_shared<MasterTestRemoteDataSource>(mainModule), excel);
        platformUsers = std::make_shared<PlatformUserRepository>(
            std::make_shared<PlatformUserRemoteDataSource>(mainModule));
        orders = std::make_shared<OrdersRepository>(std::make_shared<OrdersRemoteDataSource>(mainModule));
        downloads = std::make_shared<DownloadsRepository>(
            excel, std::make_shared<DownloadsLocalDataSource>(database));

        // Files to upload: a small picture and a placeholder workbook (a
        // recording run replaces it with an exported one).
        inputs.picture = dir.filePath(QStringLiteral("picture.png"));
        writeFile(inputs.picture, pngOf(QSize(8, 8), Qt::darkCyan));
        inputs.masterWorkbook = inputs.priceWorkbook = dir.filePath(QStringLiteral("placeholder.xlsx"));
        // Opens with the four-byte signature of a ZIP file, the container of xlsx. The rest is no
        // real archive, which is enough where the answer, not the upload, is under test.
        writeFile(inputs.masterWorkbook, QByteArray("PK\x03\x04 placeholder workbook"));

        // The lane number and eight padded hex digits make the token easy to tell apart in a log:
        // a drawn 0xab is written as 000000ab.
        storedToken = QStringLiteral("lane%1-stored-secret-%2")
                          .arg(index)
                          .arg(random.generate(), 8, 16, QLatin1Char('0'));
        // judge() looks for each entry of this list in failure texts and log lines, so a new kind
        // of confidential value has to be added here to be covered.
        secrets << storedToken;
        // The one-time code is as secret as a token.
        inputs.code = QStringLiteral("740613");
        secrets << inputs.code;

        server.setResponder([this](const HostileServer::Request &request) { return respond(request); });
        // Serves the plain, unmutated seed. A client that follows a redirect may therefore succeed
        // as if nothing happened, and the counter is what gives it away.
        elsewhere.setResponder([this](const HostileServer::Request &) {
            ++followedRedirects;
            return plainAnswer(m_current);
        });
    }

    // Puts the session a signed-in console has: a token and a user.
    bool prepare() {
        // Must succeed before the first operation. Both writes are waited for, and a thrown error
        // or a failed save comes back as false, which stops the run or the recording.
        try {
            QCoro::waitFor(
                database->writeData<QString>(Env::tokenBox(), storedToken, Env::tarvexUserToken()));
        } catch (...) {
            return false;
        }
        UserModel user;
        user.id = QStringLiteral("user-0001");
        user.userName = QStringLiteral("Admin");
        user.phoneNumber = inputs.phone;
        user.countryCode = QStringLiteral("20");
        const auto saved = QCoro::waitFor(toResult(local->saveUserData(user)));
        return saved.isValue();
    }

    // The answer to one request: the proxy's in a recording run, else a
    // mutation of the route's seed.
    Wire respond(const HostileServer::Request &request) {
        // Counts each request that arrives, retries included, not each operation. A request
        // outside the route table counts as well.
        ++m_opRequests;
        const Route *route = seeds::routeOf(request.method, request.path());
        if (!route) {
            m_details << QStringLiteral("no route for %1 %2")
                             .arg(QString::fromUtf8(request.method), QString::fromUtf8(request.target));
            m_unknownRoute = true;
            // Nothing is known about what this answer should lead to, so the silent success rule
            // is switched off; judge() reports the unknown route instead.
            m_allMustFail = false;
            return Wire{
                HostileServer::answer(404, "Not Found", {{"Content-Type", "text/plain"}}, "no such route")};
        }
        // Set by recordSeeds() alone. The answer then goes out as it came, with no token replaced
        // and no mutation applied.
        if (recordFrom)
            return recordFrom(*route, request);
        // A copy, so writing a token into its headers leaves the seeds shared by all lanes
        // untouched. It stays in m_current for the second server to send.
        m_current = m_seeds->value(route->name);
        for (auto &[name, value] : m_current.headers) {
            if (name.compare("authorization", Qt::CaseInsensitive) == 0) {
                // A fresh token per answer, so that any trace of it in a log
                // line or a message is found.
                value = QStringLiteral("issued-%1-%2-%3")
                            .arg(index)
                            .arg(secrets.size())
                            .arg(random.generate(), 8, 16, QLatin1Char('0'))
                            .toUtf8();
                // Listed before the answer leaves the server, so even the first log line that
                // could show the token is checked against it.
                secrets << QString::fromUtf8(value);
            }
        }
        MutationContext context;
        // Gives redirecting mutations the address of the second server, where a follow-up request
        // is counted.
        context.elsewhereUrl = elsewhere.url();
        MutatedAnswer answer = mutate(m_current, m_mutation, random, context);
        // One answer that may be accepted clears the flag for the whole operation. With a
        // must-fail first answer and a tolerable one on the retry, a value is legitimate.
        if (answer.verdict != Verdict::mustFail)
            m_allMustFail = false;
        m_details << route->name + QStringLiteral(": ") + answer.detail;
        return answer.wire;
    }

    // Clears what belongs to one operation. The redirect counter keeps running, so its present
    // value is noted for comparison, and the scanned log position is left alone so that no line is
    // skipped between operations.
    void begin(Mutation mutation) {
        m_mutation = mutation;
        m_opRequests = 0;
        m_allMustFail = true;
        m_unknownRoute = false;
        m_details.clear();
        m_followedBefore = followedRedirects;
    }

    // Writes the outcome of the operation that just ended into the report.
    void judge(const QString &operation, const Outcome &outcome, qint64 elapsedMs, qint64 hangLimitMs,
               RunReport &report) {
        const QString kind = mutationName(m_mutation);
        // The index operator creates the tally at first use, so summary() prints rows just for the
        // mutations that were tried.
        KindTally &tally = report.byKind[int(m_mutation)];
        ++tally.tried;
        ++report.tried;
        tally.requests += m_opRequests;
        report.requests += m_opRequests;
        outcome.value ? ++tally.values : ++tally.failures;
        // The flag starts out true in begin(), so an operation that sent no request would look
        // like one whose answers must all fail. The request count rules that out.
        const bool mustFail = m_opRequests > 0 && m_allMustFail;
        if (mustFail)
            ++tally.mustFail;
        const QString detail = m_details.join(QStringLiteral(" | "));
        // Adds a fault with the context of this operation. The checks below are independent, so
        // one operation can add several.
        const auto fault = [&](const QString &rule) {
            report.faults.append(Fault{rule, operation, kind, detail, outcome.message});
        };
        if (!outcome.value) {
            // Counts how often each text occurs, readable or not, so the report can show the whole
            // range of messages.
            ++report.failureTexts[outcome.message];
            if (!isReadable(outcome.message))
                fault(QStringLiteral("unreadable failure"));
        }
        // The central rule: if each answer was one that has to be refused, a value means that
        // damaged data got through.
        if (outcome.value && mustFail)
            fault(QStringLiteral("silent success"));
        if (m_unknownRoute)
            fault(QStringLiteral("request outside the route table"));
        // Compares with the count noted in begin(), so a redirect followed by an earlier operation
        // is not charged to this one.
        if (followedRedirects != m_followedBefore)
            fault(QStringLiteral("redirect followed"));
        // Catches an operation that did end, but too late. One that does not end is left to the
        // watchdog in run().
        if (elapsedMs > hangLimitMs) {
            ++report.hangs;
            fault(QStringLiteral("outlived its time-outs (%1 ms)").arg(elapsedMs));
        }
        if (elapsedMs > report.slowestMs) {
            report.slowestMs = elapsedMs;
            report.slowest = operation + QStringLiteral(" / ") + kind;
        }
        const QStringList &lines = capture->lines();
        // Searches for the tokens of all earlier operations too, since an old one can surface in a
        // later line.
        for (const QString &secret : std::as_const(secrets)) {
            if (outcome.message.contains(secret))
                fault(QStringLiteral("token in the failure text"));
            // Starts at the first line not yet scanned; the first call also covers what was logged
            // during setup. The scan stops at the first hit, so a token adds at most one such
            // fault per operation, however many lines repeat it.
            for (qsizetype i = m_scannedLines; i < lines.size(); ++i) {
                if (lines[i].contains(secret)) {
                    report.faults.append(Fault{QStringLiteral("token in a log line"), operation, kind, detail,
                                               lines[i].left(300)});
                    break;
                }
            }
        }
        // Moved on only after the loop over all tokens. Moving it inside would hide the new lines
        // from every token but the first.
        m_scannedLines = lines.size();
    }

    // The mutation and the answers of the operation running now.
    QString mutationNow() const { return mutationName(m_mutation); }
    // Lets the watchdog describe an operation that has not ended, with the answers it has been
    // given so far.
    QString detailNow() const { return m_details.join(QStringLiteral(" | ")); }

    static void writeFile(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    const int index;
    const QHash<QString, Seed> *m_seeds;
    QRandomGenerator random;
    // Members are destroyed in reverse order, so the servers and the folder, declared ahead of the
    // modules and repositories, outlive them.
    HostileServer server;
    HostileServer elsewhere;
    QTemporaryDir dir;
    // Has to stay above the capture and the log: initialisers run in the order of declaration, and
    // the log is built from this pointer.
    std::shared_ptr<ConsoleLogger> logger = std::make_shared<ConsoleLogger>();
    std::unique_ptr<LogCapture> capture;
    std::shared_ptr<Log> log = std::make_shared<Log>(logger);
    std::shared_ptr<TarvexProDatabaseModule> database;
    std::shared_ptr<TarvexProHttpModule> mainModule;
    std::shared_ptr<TarvexAssetHttpModule> assetModule;
    std::shared_ptr<FixedDialogs> dialogs = std::make_shared<FixedDialogs>();
    std::shared_ptr<MobileStorageHelper> storage;
    std::shared_ptr<MobileExcelHelper> excel;
    std::shared_ptr<SignInLocalDataSource> local;
    std::shared_ptr<SignInRepository> signIn;
    std::shared_ptr<SetupWorkspaceRepository> workspaces;
    std::shared_ptr<PriceListsRepository> priceLists;
    std::shared_ptr<MasterTestRepository> masterTests;
    std::shared_ptr<PlatformUserRepository> platformUsers;
    std::shared_ptr<OrdersRepository> orders;
    std::shared_ptr<DownloadsRepository> downloads;
    Inputs inputs;
    // While true, reads copy ids and workbook paths from their results into the inputs. It stays
    // false in a hostile run, so mutated answers cannot steer later requests.
    bool learning = false;
    std::function<Wire(const Route &, const HostileServer::Request &)> recordFrom;
    QString storedToken;
    QStringList secrets;
    int sessionEnds = 0;
    int followedRedirects = 0;

    // The operation running now.
    bool finished = false;
    // Set by the watchdog and read by runLane() after its wait, so an operation that ends after
    // being given up is not judged as well.
    bool abandoned = false;
    QString operationNow;
    // Not valid until the first operation starts it, which the watchdog checks before reading the
    // elapsed time.
    QElapsedTimer opClock;

private:
    Seed m_current;
    Mutation m_mutation = Mutation::truncatedBody;
    int m_opRequests = 0;
    // Begins true and can only be cleared while an operation runs, so it ends up true when no
    // answer cleared it.
    bool m_allMustFail = true;
    bool m_unknownRoute = false;
    QStringList m_details;
    int m_followedBefore = 0;
    // Number of captured lines that judge() has already searched.
    qsizetype m_scannedLines = 0;
};

// ---- the models the writes send (built outside the coroutines)

WorkspaceModelPtr workspaceOf(const Inputs &in, bool withId) {
    // Without withId the id stays unset, which is the form a create sends; the updates pass true
    // and name the stored workspace. The branch and price list builders below work the same way.
    auto workspace = std::make_shared<WorkspaceModel>();
    if (withId)
        workspace->id = in.workspaceId;
    workspace->name = QStringLiteral("Hostile Lab %1").arg(in.created);
    workspace->imageUrl = QStringLiteral("http://127.0.0.1/storage/files/logo.png");
    return workspace;
}

BranchModelPtr branchOf(const Inputs &in, bool withId) {
    auto branch = std::make_shared<BranchModel>();
    if (withId)
        branch->id = in.branchId;
    branch->name = QStringLiteral("Branch %1").arg(in.created);
    branch->address = QStringLiteral("1 Nile Street");
    branch->phone = QStringLiteral("01000000099");
    branch->workSpaceId = in.workspaceId;
    return branch;
}

PriceListModel priceListOf(const Inputs &in, bool withId) {
    PriceListModel model;
    if (withId)
        model.id = in.priceListId;
    model.name = QStringLiteral("List %1").arg(in.created);
    model.workspaceId = in.workspaceId;
    model.branchesIds = QStringList{in.branchId};
    return model;
}

TestPricingDataModel pricingOf(const Inputs &in, const QString &testId) {
    TestPricingDataModel model;
    // A price is identified by its list and its test together. The test is a parameter because
    // adding and updating use different ones.
    model.id = Id{in.priceListId, testId};
    model.name = in.masterTestName;
    model.instructions = QStringLiteral("Fasting");
    model.price = 120;
    return model;
}

MasterTestModel masterTestOf(const Inputs &in) {
    MasterTestModel model;
    model.id = in.masterTestId;
    model.name = in.masterTestName;
    model.active = 1;
    return model;
}

UserModel profileOf(const Inputs &in) {
    UserModel user;
    user.id = QStringLiteral("user-0001");
    user.userName = QStringLiteral("Admin");
    user.phoneNumber = in.phone;
    user.countryCode = QStringLiteral("20");
    user.gender = QStringLiteral("M");
    return user;
}

CreatePlatformUserRequestModel platformUserOf(const Inputs &in) {
    CreatePlatformUserRequestModel request;
    // Platform users count up from 4000 and workspace users from 5000. With the counter at 3 the
    // number ends in 4003, and the two ranges stay apart for the first thousand counts.
    request.phoneNumber = QStringLiteral("0100000%1").arg(4000 + in.created);
    request.userType = QStringLiteral("ADMIN");
    request.responsibilities = {PlatformUserResponsibility{in.workspaceId, QStringList{in.branchId}}};
    return request;
}

QVariantMap signInRequest(const Inputs &in) {
    // The country code travels as a number here, while the user models carry it as text.
    return {{QStringLiteral("phoneNumber"), in.phone}, {QStringLiteral("countryCode"), 20}};
}

DownloadItem downloadOf(const QString &name, int number) {
    DownloadItem item;
    // With "tests" and 3 this gives the file name "tests 3" and the id "dl-tests-3", so exports of
    // one lane neither share a file name nor an id.
    item.fileName = QStringLiteral("%1 %2").arg(name).arg(number);
    item.id = QStringLiteral("dl-%1-%2").arg(name).arg(number);
    return item;
}

// ---- the operations, one per repository call (two for the calls that
// upload a file first)

QCoro::Task<Outcome> opSignIn(Lane &l) {
    // The request is a local of the coroutine, so it lives in its frame for as long as the call is
    // suspended.
    const QVariantMap request = signInRequest(l.inputs);
    co_return outcomeOf(co_await l.signIn->signIn(request));
}
QCoro::Task<Outcome> opSendOtp(Lane &l) {
    co_return outcomeOf(co_await l.signIn->sendOtp());
}
QCoro::Task<Outcome> opVerifyOtp(Lane &l) {
    co_return outcomeOf(co_await l.signIn->verifyOtp(l.inputs.code));
}
QCoro::Task<Outcome> opCompleteProfile(Lane &l) {
    // Without a picture there is no file to upload first; the next operation covers that longer
    // way.
    co_return outcomeOf(co_await l.signIn->completeUserProfile(std::nullopt, profileOf(l.inputs)));
}
QCoro::Task<Outcome> opCompleteProfileWithPicture(Lane &l) {
    const std::optional<QString> picture = l.inputs.picture;
    co_return outcomeOf(co_await l.signIn->completeUserProfile(picture, profileOf(l.inputs)));
}

QCoro::Task<Outcome> opGetWorkspaces(Lane &l) {
    const auto result = co_await l.workspaces->getWorkspaces(0, 10);
    // The pattern of all learning reads: the success and emptiness checks come first because
    // constFirst() needs an element, and value_or() keeps the former id if the answer has none.
    if (l.learning && result.isValue() && !result.value().first.isEmpty())
        l.inputs.workspaceId = result.value().first.constFirst().workSpace->id.value_or(l.inputs.workspaceId);
    co_return outcomeOf(result);
}
QCoro::Task<Outcome> opSearchWorkspaces(Lane &l) {
    co_return outcomeOf(co_await l.workspaces->searchWorkspaces(QStringLiteral("a")));
}
QCoro::Task<Outcome> opWorkspaceDetails(Lane &l) {
    co_return outcomeOf(co_await l.workspaces->getSpecificWorkspaceWithAnalytics(l.inputs.workspaceId));
}
QCoro::Task<Outcome> opCreateWorkspace(Lane &l) {
    // Raised before the model is built, so the new name already carries the new number.
    ++l.inputs.created;
    co_return outcomeOf(co_await l.workspaces->createWorkspace(workspaceOf(l.inputs, false), std::nullopt));
}
QCoro::Task<Outcome> opCreateWorkspaceWithLogo(Lane &l) {
    ++l.inputs.created;
    const std::optional<QString> picture = l.inputs.picture;
    co_return outcomeOf(co_await l.workspaces->createWorkspace(workspaceOf(l.inputs, false), picture));
}
QCoro::Task<Outcome> opRenameWorkspace(Lane &l) {
    co_return outcomeOf(co_await l.workspaces->updateWorkspaceName(workspaceOf(l.inputs, true)));
}
QCoro::Task<Outcome> opWorkspaceImage(Lane &l) {
    co_return outcomeOf(co_await l.workspaces->updateWorkspaceImageLnk(workspaceOf(l.inputs, true)));
}
QCoro::Task<Outcome> opVerifyWorkspace(Lane &l) {
    co_return outcomeOf(co_await l.workspaces->updateWorkspaceVerify(true, l.inputs.workspaceId));
}
QCoro::Task<Outcome> opWorkspaceActivation(Lane &l) {
    co_return outcomeOf(co_await l.workspaces->updateWorkspaceActivation(workspaceOf(l.inputs, true)));
}
QCoro::Task<Outcome> opGetBranches(Lane &l) {
    const auto result = co_await l.workspaces->getBranches(l.inputs.workspaceId);
    // The branch learned here goes into the price lists, user rights and branch updates sent
    // later, so this read has to come before them in a recording run.
    if (l.learning && result.isValue() && !result.value().isEmpty())
        l.inputs.branchId = result.value().constFirst()->id.value_or(l.inputs.branchId);
    co_return outcomeOf(result);
}
QCoro::Task<Outcome> opCreateBranch(Lane &l) {
    ++l.inputs.created;
    co_return outcomeOf(co_await l.workspaces->createBranch(branchOf(l.inputs, false)));
}
QCoro::Task<Outcome> opUpdateBranch(Lane &l) {
    co_return outcomeOf(co_await l.workspaces->updateBranch(branchOf(l.inputs, true)));
}
QCoro::Task<Outcome> opGetRoles(Lane &l) {
    const auto result = co_await l.workspaces->getRoles();
    if (l.learning && result.isValue() && !result.value().isEmpty())
        l.inputs.roleId = result.value().constFirst().id.value_or(l.inputs.roleId);
    co_return outcomeOf(result);
}
QCoro::Task<Outcome> opGetWorkspaceUsers(Lane &l) {
    const auto result = co_await l.workspaces->getUsers(l.inputs.workspaceId);
    if (l.learning && result.isValue() && !result.value().isEmpty())
        l.inputs.workspaceUserId = result.value().constFirst().id;
    co_return outcomeOf(result);
}
QCoro::Task<Outcome> opAddWorkspaceUser(Lane &l) {
    ++l.inputs.created;
    CreateUserRequestModel request;
    // Shares the counter with the platform users but starts at 5000, which keeps the two kinds of
    // number apart.
    request.phoneNumber = QStringLiteral("0100000%1").arg(5000 + l.inputs.created);
    request.workspaceId = l.inputs.workspaceId;
    request.roleId = l.inputs.roleId;
    request.branchesIds = QStringList{l.inputs.branchId};
    co_return outcomeOf(co_await l.workspaces->addUser(request));
}
QCoro::Task<Outcome> opWorkspaceUserAccess(Lane &l) {
    UpdateUserAccessRequestModel request;
    // Works on the user learned by opGetWorkspaceUsers(), not on the one just added, whose id is
    // not kept.
    request.userId = l.inputs.workspaceUserId;
    request.workspaceId = l.inputs.workspaceId;
    request.roleId = l.inputs.roleId;
    request.branchesId = QStringList{l.inputs.branchId};
    co_return outcomeOf(co_await l.workspaces->updateUserAccess(request));
}
QCoro::Task<Outcome> opWorkspaceUserActivation(Lane &l) {
    ActivateUserRequestModel request;
    request.userId = l.inputs.workspaceUserId;
    request.workspaceId = l.inputs.workspaceId;
    request.active = QStringLiteral("1");
    co_return outcomeOf(co_await l.workspaces->updateUserActivation(request));
}

QCoro::Task<Outcome> opPriceLists(Lane &l) {
    const auto result = co_await l.priceLists->getPriceListForWorkspace(l.inputs.workspaceId);
    if (l.learning && result.isValue() && !result.value().isEmpty())
        l.inputs.priceListId = result.value().constFirst().id.value_or(l.inputs.priceListId);
    co_return outcomeOf(result);
}
QCoro::Task<Outcome> opPriceList(Lane &l) {
    co_return outcomeOf(co_await l.priceLists->getSpecificPriceList(l.inputs.priceListId));
}
QCoro::Task<Outcome> opCreatePriceList(Lane &l) {
    ++l.inputs.created;
    co_return outcomeOf(co_await l.priceLists->createPriceList(priceListOf(l.inputs, false)));
}
QCoro::Task<Outcome> opUpdatePriceList(Lane &l) {
    co_return outcomeOf(co_await l.priceLists->updateSpecificPriceList(priceListOf(l.inputs, true)));
}
QCoro::Task<Outcome> opPricesPage(Lane &l) {
    const auto result =
        co_await l.priceLists->getTestsPricingDataForSpecificPriceList(0, l.inputs.priceListId);
    // The first test on the page is known to have a price in this list, which makes it a valid
    // target for opUpdatePrice().
    if (l.learning && result.isValue() && !result.value().first.isEmpty())
        l.inputs.pricedTestId = result.value().first.constFirst().id.testId;
    co_return outcomeOf(result);
}
QCoro::Task<Outcome> opSearchPrices(Lane &l) {
    co_return outcomeOf(
        co_await l.priceLists->searchForTestInPriceList(l.inputs.priceListId, QStringLiteral("a")));
}
QCoro::Task<Outcome> opAddPrice(Lane &l) {
    co_return outcomeOf(
        co_await l.priceLists->addNewTestPricingInPriceList(pricingOf(l.inputs, l.inputs.masterTestId)));
}
QCoro::Task<Outcome> opUpdatePrice(Lane &l) {
    co_return outcomeOf(
        co_await l.priceLists->updateTestPricingData(pricingOf(l.inputs, l.inputs.pricedTestId)));
}
QCoro::Task<Outcome> opAllBranches(Lane &l) {
    co_return outcomeOf(co_await l.priceLists->getAllPlatformBranches(0));
}
QCoro::Task<Outcome> opImportPriceList(Lane &l) {
    co_return outcomeOf(
        co_await l.priceLists->importPriceListExcelFile(l.inputs.priceWorkbook, l.inputs.priceListId));
}

QCoro::Task<Outcome> opMasterTests(Lane &l) {
    const auto result = co_await l.masterTests->getTests(0);
    if (l.learning && result.isValue() && !result.value().first.isEmpty()) {
        // The last of the page: the first ones are priced in the demo lists.
        l.inputs.masterTestId = result.value().first.constLast().id;
        // Name and id are taken from the same element because the pricing and master test models
        // send both, and they have to describe one test.
        l.inputs.masterTestName = result.value().first.constLast().name;
    }
    co_return outcomeOf(result);
}
QCoro::Task<Outcome> opSearchMasterTests(Lane &l) {
    co_return outcomeOf(co_await l.masterTests->searchForTests(QStringLiteral("a")));
}
QCoro::Task<Outcome> opCreateMasterTest(Lane &l) {
    ++l.inputs.created;
    co_return outcomeOf(
        co_await l.masterTests->createMasterTest(QStringLiteral("Hostile Test %1").arg(l.inputs.created)));
}
QCoro::Task<Outcome> opMasterTestActivation(Lane &l) {
    co_return outcomeOf(co_await l.masterTests->changeTextActivationValue(masterTestOf(l.inputs)));
}
QCoro::Task<Outcome> opImportMasterTests(Lane &l) {
    co_return outcomeOf(co_await l.masterTests->importPriceListExcelFile(l.inputs.masterWorkbook));
}

QCoro::Task<Outcome> opPlatformUsers(Lane &l) {
    const auto result = co_await l.platformUsers->getAllPlatformsUsers();
    if (l.learning && result.isValue() && !result.value().isEmpty())
        l.inputs.platformUserId = result.value().constLast().id; // the first is the signed-in one
    co_return outcomeOf(result);
}
QCoro::Task<Outcome> opCreatePlatformUser(Lane &l) {
    ++l.inputs.created;
    co_return outcomeOf(co_await l.platformUsers->createNewUser(platformUserOf(l.inputs)));
}
QCoro::Task<Outcome> opUpdatePlatformUser(Lane &l) {
    // Does not raise the counter. In table order this follows the create directly, so a recording
    // run sends the phone number of the user just created.
    CreatePlatformUserRequestModel request = platformUserOf(l.inputs);
    co_return outcomeOf(co_await l.platformUsers->updateUser(request));
}
QCoro::Task<Outcome> opPlatformUserStatus(Lane &l) {
    co_return outcomeOf(co_await l.platformUsers->changeUserActivation(l.inputs.platformUserId, 1.0));
}
QCoro::Task<Outcome> opResponsibilities(Lane &l) {
    co_return outcomeOf(co_await l.platformUsers->getAdminResponsibilities(l.inputs.platformUserId));
}

QCoro::Task<Outcome> opOrders(Lane &l) {
    co_return outcomeOf(co_await l.orders->getOrders(0, l.inputs.workspaceId));
}

QCoro::Task<Outcome> opExportMasterTests(Lane &l) {
    ++l.inputs.created;
    const auto result = co_await l.downloads->exportMasterTestsExcelFile(
        downloadOf(QStringLiteral("tests"), l.inputs.created));
    // The exported file replaces the initial workbook, so the later import uploads one the server
    // produced itself. The price list export does the same for its own import.
    if (l.learning && result.isValue())
        l.inputs.masterWorkbook = result.value();
    co_return outcomeOf(result);
}
QCoro::Task<Outcome> opExportPriceList(Lane &l) {
    ++l.inputs.created;
    const auto result = co_await l.downloads->exportPriceListExcelFile(
        downloadOf(QStringLiteral("prices"), l.inputs.created), l.inputs.priceListId);
    if (l.learning && result.isValue())
        l.inputs.priceWorkbook = result.value();
    co_return outcomeOf(result);
}
QCoro::Task<Outcome> opExportOrders(Lane &l) {
    ++l.inputs.created;
    // A fixed range keeps the request the same on whatever day the run takes place.
    const QDate end(2026, 12, 31);
    const QDate start(2020, 1, 1);
    co_return outcomeOf(co_await l.downloads->exportOrders(
        downloadOf(QStringLiteral("orders"), l.inputs.created), start, end, l.inputs.workspaceId));
}

// In the order a recording run needs: sign-in, then the reads that give
// the ids, the exports that give the workbooks, then the writes.
const std::vector<NamedOperation> &operations() {
    // Jobs refer to this table by index, and the draw is bounded by its size. Adding, removing or
    // moving an entry therefore changes which operations a given seed picks, and earlier runs can
    // no longer be repeated by their seed.
    static const std::vector<NamedOperation> table{
        {"sign in", opSignIn},
        {"send code", opSendOtp},
        {"verify code", opVerifyOtp},
        {"workspaces page", opGetWorkspaces},
        {"search workspaces", opSearchWorkspaces},
        {"workspace details", opWorkspaceDetails},
        {"branches of workspace", opGetBranches},
        {"roles", opGetRoles},
        {"workspace users", opGetWorkspaceUsers},
        {"price lists", opPriceLists},
        {"price list", opPriceList},
        {"prices page", opPricesPage},
        {"search prices", opSearchPrices},
        {"all branches", opAllBranches},
        {"master tests page", opMasterTests},
        {"search master tests", opSearchMasterTests},
        {"platform users", opPlatformUsers},
        {"responsibilities", opResponsibilities},
        {"orders page", opOrders},
        {"export master tests", opExportMasterTests},
        {"export price list", opExportPriceList},
        {"export orders", opExportOrders},
        {"complete profile", opCompleteProfile},
        {"complete profile with picture", opCompleteProfileWithPicture},
        {"create workspace", opCreateWorkspace},
        {"create workspace with logo", opCreateWorkspaceWithLogo},
        {"rename workspace", opRenameWorkspace},
        {"workspace image", opWorkspaceImage},
        {"verify workspace", opVerifyWorkspace},
        {"workspace activation", opWorkspaceActivation},
        {"create branch", opCreateBranch},
        {"update branch", opUpdateBranch},
        {"add workspace user", opAddWorkspaceUser},
        {"workspace user access", opWorkspaceUserAccess},
        {"workspace user activation", opWorkspaceUserActivation},
        {"create price list", opCreatePriceList},
        {"update price list", opUpdatePriceList},
        {"add price", opAddPrice},
        {"update price", opUpdatePrice},
        {"import price list", opImportPriceList},
        {"create master test", opCreateMasterTest},
        {"master test activation", opMasterTestActivation},
        {"import master tests", opImportMasterTests},
        {"create platform user", opCreatePlatformUser},
        {"update platform user", opUpdatePlatformUser},
        {"platform user status", opPlatformUserStatus},
    };
    return table;
}

// One step of a lane: an index into operations() and the mutation put on every known answer while
// it runs.
struct Job {
    int operation;
    Mutation mutation;
};

// The longest an operation may take: each of its requests (at most two)
// sent four times, each attempt silent for up to three phases, the retry
// pauses (1 + 2 + 3 s) and room for a slow sanitized build.
qint64 hangLimitMs(int timeoutMs) {
    // With a time-out of 1000 ms an attempt may take 3500, four of them 14000, with pauses 20000,
    // two requests 40000, and 45000 ms in all. The cast makes the product 64 bits wide from the
    // start.
    return 2 * (4 * (3 * qint64(timeoutMs) + 500) + 6000) + 5000;
}

// The jobs come by value, so the coroutine frame owns them after the caller's statement has ended.
// Lane, report and options are pointers and must outlive the suspended task.
QCoro::Task<void> runLane(Lane *lane, QList<Job> jobs, RunReport *report, const RunOptions *options) {
    const qint64 limit = hangLimitMs(options->timeoutMs);
    for (const Job &job : jobs) {
        const NamedOperation &operation = operations()[std::size_t(job.operation)];
        // The counters, the name and the clock are set before the call, because requests may
        // arrive and the watchdog may look as soon as it starts.
        lane->begin(job.mutation);
        lane->operationNow = QString::fromLatin1(operation.name);
        lane->opClock.start();
        // The lane is suspended here and the others go on. All resume on the same event loop, so
        // they can write to one report without a lock.
        const Outcome outcome = co_await operation.run(*lane);
        const qint64 elapsed = lane->opClock.elapsed();
        // The watchdog has already entered this operation as a hang, so the lane stops without
        // touching the report again.
        if (lane->abandoned)
            co_return;
        lane->judge(QString::fromLatin1(operation.name), outcome, elapsed, limit, *report);
        if (options->progress)
            options->progress(QStringLiteral("lane %1: %2 / %3 -> %4")
                                  .arg(lane->index)
                                  .arg(QString::fromLatin1(operation.name), mutationName(job.mutation),
                                       outcome.value ? QStringLiteral("value") : outcome.message.left(120)));
    }
    // Also reached at once by a lane that was dealt no jobs, so it does not keep run() waiting.
    lane->finished = true;
}

} // namespace

QString Fault::toString() const {
    // Detail and message are cut to 400 and 300 characters, so a huge answer body cannot flood the
    // output.
    return QStringLiteral("%1: %2 / %3 [%4] -> \"%5\"")
        .arg(rule, operation, mutation, detail.left(400), message.left(300));
}

bool isReadable(const QString &message) {
    const QString trimmed = message.trimmed();
    // A message for people has at least two words: "Not allowed" passes, while an empty text,
    // "null" or a bare word such as "timeout" does not.
    if (trimmed.isEmpty() || trimmed == u"null" || !trimmed.contains(u' '))
        return false;
    // Finds markup from an error page, such as "<html>" or "</p>". A lone "a < b" passes because
    // no closing bracket follows.
    static const QRegularExpression tag(QStringLiteral(R"(<\s*[A-Za-z!/?][^<>]*>)"));
    if (tag.match(trimmed).hasMatch())
        return false;
    // Allows at most 400 characters and three line breaks, which is four lines.
    if (trimmed.size() > 400 || trimmed.count(u'\n') > 3)
        return false;
    for (const QChar c : trimmed) {
        // The replacement character appears where bytes could not be decoded as text. Of the
        // control characters only the line break is accepted, so a tab is refused too.
        if (c == QChar::ReplacementCharacter || (c.unicode() < 0x20 && c != u'\n'))
            return false;
    }
    return true;
}

// The names come in table order, so a position in this list equals the operation index of a job.
QStringList operationNames() {
    QStringList names;
    for (const auto &operation : operations())
        names << QString::fromLatin1(operation.name);
    return names;
}

QString RunReport::summary() const {
    QStringList lines;
    lines << QStringLiteral("answers tried: %1 (HTTP answers served: %2), wall time %3 s")
                 .arg(tried)
                 .arg(requests)
                 .arg(double(wallMs) / 1000.0, 0, 'f', 1);
    // A negative width pads on the right and a positive one on the left. The rows below repeat
    // these widths, so both have to change together.
    lines << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(QStringLiteral("mutation"), -28)
                 .arg(QStringLiteral("tried"), 6)
                 .arg(QStringLiteral("values"), 7)
                 .arg(QStringLiteral("failures"), 9)
                 .arg(QStringLiteral("must-fail"), 10);
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(mutationName(Mutation(it.key())), -28)
                     .arg(it->tried, 6)
                     .arg(it->values, 7)
                     .arg(it->failures, 9)
                     .arg(it->mustFail, 10);
    }
    lines << QStringLiteral(
                 "crashes: 0 (the run reached its end), hangs: %1, faults: %2, slowest operation %3 ms (%4)")
                 .arg(hangs)
                 .arg(faults.size())
                 .arg(slowestMs)
                 .arg(slowest);
    // The map sorts the rules by text, so two reports compare easily. The rule for a late
    // operation contains its milliseconds, so different durations get lines of their own.
    QMap<QString, int> faultCounts;
    for (const Fault &fault : faults)
        ++faultCounts[fault.rule];
    for (auto it = faultCounts.cbegin(); it != faultCounts.cend(); ++it)
        lines << QStringLiteral("  fault %1: %2").arg(it.key()).arg(it.value());
    return lines.join(u'\n');
}

RunReport run(const RunOptions &options) {
    RunReport report;
    QString error;
    const QHash<QString, Seed> seedAnswers = seeds::load(options.seedsFolder, &error);
    // Without seeds there is nothing to mutate. The report returns with the loader's error and no
    // operation tried.
    if (seedAnswers.isEmpty()) {
        report.setupError = error;
        return report;
    }
    QElapsedTimer wall;
    wall.start();

    // The whole draw comes from the seed: which operation, which mutation.
    QRandomGenerator draw(options.seed);
    // At least one lane, since the count is used as a divisor below.
    const int laneCount = std::max(1, options.lanes);
    std::vector<QList<Job>> jobs(static_cast<std::size_t>(laneCount));
    for (int i = 0; i < options.answers; ++i) {
        // The operation is drawn, but the mutations go round in turn, so their shares differ by
        // one at most. Jobs are dealt round too: with three lanes, job 7 goes to lane 1.
        const Job job{int(draw.bounded(int(operations().size()))), Mutation(i % kMutationCount)};
        jobs[std::size_t(i % laneCount)].append(job);
    }

    std::vector<std::unique_ptr<Lane>> lanes;
    for (int i = 0; i < laneCount; ++i) {
        // Held by pointer so that a growing vector does not move a lane whose callbacks hold its
        // address.
        lanes.push_back(std::make_unique<Lane>(i, options, &seedAnswers));
        // All lanes are prepared before any task starts, so an early return leaves no coroutine
        // running.
        if (!lanes.back()->prepare()) {
            report.setupError = QStringLiteral("lane %1 could not store its session").arg(i);
            return report;
        }
    }
    std::vector<QCoro::Task<void>> tasks;
    // A QCoro task starts running when it is called, up to its first real wait; the event loop
    // below carries it on from there.
    for (int i = 0; i < laneCount; ++i)
        tasks.push_back(runLane(lanes[std::size_t(i)].get(), jobs[std::size_t(i)], &report, &options));

    // Waits for every lane; a lane whose operation outlives the limit by far
    // is counted as hung and left behind.
    const qint64 limit = hangLimitMs(options.timeoutMs) * 2;
    QEventLoop loop;
    QTimer watchdog;
    // The lanes are polled, so the run may end up to about 100 ms after the last lane has
    // finished.
    watchdog.setInterval(100);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, [&] {
        bool waiting = false;
        for (const auto &lane : lanes) {
            if (lane->finished || lane->abandoned)
                continue;
            // The clock restarts with each operation, so the limit applies to the one running now
            // and not to the lane's whole list.
            if (lane->opClock.isValid() && lane->opClock.elapsed() > limit) {
                lane->abandoned = true;
                ++report.hangs;
                report.faults.append(
                    Fault{QStringLiteral("hang"),
                          QStringLiteral("lane %1: %2").arg(lane->index).arg(lane->operationNow),
                          lane->mutationNow(),
                          lane->detailNow(),
                          {}});
                // Skips the waiting mark, so a lane that has been given up no longer keeps the
                // loop open.
                continue;
            }
            waiting = true;
        }
        if (!waiting)
            loop.quit();
    });
    watchdog.start();
    loop.exec();
    for (const auto &lane : lanes)
        report.sessionEnds += lane->sessionEnds;
    report.wallMs = wall.elapsed();
    // The count includes operations that judge() found late although they ended. In that case too,
    // all tasks and lanes are kept, finished ones among them.
    if (report.hangs > 0) {
        // A hung operation still holds its lane: both stay, never resumed.
        for (auto &task : tasks)
            new QCoro::Task<void>(std::move(task));
        for (auto &lane : lanes)
            lane.release();
    }
    return report;
}

// ---- recording

namespace {

// The answer of the real server to a request, read whole over a closed
// connection; chunked bodies are joined.
struct Forwarded {
    // The untouched bytes, sent on to the client. They still hold the real token, so the session
    // works, while the seed beside them holds the cleaned parts that are saved.
    QByteArray raw;
    Seed seed;
    bool ok = false;
};

// Example: "4", a line break, "Wiki", a line break, "0". The size line ends at 1, four bytes are
// taken from 3, and the next size is read at 9, where 0 ends the body.
QByteArray dechunk(const QByteArray &body) {
    QByteArray out;
    qsizetype at = 0;
    for (;;) {
        const qsizetype lineEnd = body.indexOf("\r\n", at);
        if (lineEnd < 0)
            break;
        bool ok = false;
        // Sizes are hexadecimal, and anything after a semicolon is an extension that is dropped.
        const qsizetype size =
            body.mid(at, lineEnd - at).split(';').constFirst().trimmed().toLongLong(&ok, 16);
        // Zero marks the last chunk. An unreadable size also ends the loop, and what was joined so
        // far is returned.
        if (!ok || size == 0)
            break;
        out += body.mid(lineEnd + 2, size);
        at = lineEnd + 2 + size + 2;
    }
    return out;
}

Forwarded forward(const QUrl &target, const HostileServer::Request &request) {
    QByteArray out = request.method + ' ' + request.target + " HTTP/1.1\r\n";
    for (const auto &[name, value] : request.headers) {
        const QByteArray lower = name.toLower();
        // Host must name the real server, and the connection must close because that is how the
        // end of the answer is found. Leaving out Accept-Encoding asks for no compression, so that
        // the seeds stay plain.
        if (lower == "host" || lower == "connection" || lower == "accept-encoding")
            continue;
        out += name + ": " + value + "\r\n";
    }
    // QUrl gives -1 for a port that the URL does not name, so the server URL has to state its
    // port.
    out += "Host: " + target.host().toUtf8() + ':' + QByteArray::number(target.port()) + "\r\n";
    out += "Connection: close\r\n\r\n" + request.body;
    QTcpSocket socket;
    socket.connectToHost(target.host(), quint16(target.port()));
    Forwarded result;
    if (!socket.waitForConnected(5000))
        return result;
    socket.write(out);
    socket.waitForBytesWritten(5000);
    // Reads until the server closes the connection or stays silent for ten seconds.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        result.raw += socket.readAll();
    // Collects bytes that arrived together with the close, after which the loop condition is
    // already false.
    result.raw += socket.readAll();
    const qsizetype headEnd = result.raw.indexOf("\r\n\r\n");
    // Without a complete head the result keeps ok at false, and the caller answers with a 502.
    if (headEnd < 0)
        return result;
    const QList<QByteArray> lines = result.raw.left(headEnd).split('\n');
    // From "HTTP/1.1 200 OK" the second word gives 200. A line without one gives 0.
    result.seed.status = lines.constFirst().split(' ').value(1).toInt();
    QByteArray body = result.raw.mid(headEnd + 4);
    bool chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The split was made at the line feed alone, so each line still ends in a carriage return
        // that has to go.
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Of the headers, only the content type and the presence of a token reach the seed. The
        // token becomes a fixed text, so no real one is saved, and respond() later puts a fresh
        // one in its place.
        if (name == "content-type")
            result.seed.contentType = value;
        else if (name == "authorization")
            result.seed.headers.append(qMakePair(QByteArray("authorization"), QByteArray("recorded-token")));
        else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
            chunked = true;
    }
    result.seed.body = chunked ? dechunk(body) : body;
    result.ok = true;
    return result;
}

} // namespace

// Returns the problems, one per line; an empty text means that each route has its seed and each
// operation succeeded.
QString recordSeeds(const QString &serverUrl, const QString &folder, const QString &phone,
                    const QString &code) {
    RunOptions options;
    // Longer than the 5 + 5 + 10 seconds forward() may wait for a silent server, so the client
    // does not give up first.
    options.timeoutMs = 30000;
    // An empty table is enough, because respond() hands a known route to recordFrom before it
    // looks up a seed.
    const QHash<QString, Seed> none;
    Lane lane(0, options, &none);
    lane.learning = true;
    // Set before prepare(), which stores the phone number in the user of the session.
    lane.inputs.phone = phone;
    lane.inputs.code = code;
    QDir().mkpath(folder);
    QStringList problems;
    QSet<QString> saved;
    const QUrl target(serverUrl);
    lane.recordFrom = [&](const Route &route, const HostileServer::Request &request) {
        const Forwarded answer = forward(target, request);
        if (!answer.ok) {
            problems << QStringLiteral("%1: no answer").arg(route.name);
            // The client gets a proper answer at once and the operation fails quickly, without
            // waiting for its time-out.
            return Wire{HostileServer::answer(502, "Bad Gateway", {}, {})};
        }
        if (answer.seed.status >= 300) {
            problems << QStringLiteral("%1: status %2 %3")
                            .arg(route.name)
                            .arg(answer.seed.status)
                            .arg(QString::fromUtf8(answer.seed.body.left(200)));
        } else if (!saved.contains(route.name)) {
            // The first good answer of a route is kept; later ones pass through without being
            // saved.
            Seed seed = answer.seed;
            // Small files only: a long list keeps its first elements.
            if (seed.isJson() && seed.body.size() > 6000) {
                // The last argument turns exceptions off: a body that does not parse gives a
                // discarded value and is saved at full length.
                auto document = nlohmann::json::parse(seed.body.cbegin(), seed.body.cend(), nullptr, false);
                // A std::function because the lambda has to call itself. An array of 50 is cut to
                // 3 before its children are visited, so nested lists shrink too and removed
                // elements cost nothing.
                std::function<void(nlohmann::json &)> shorten = [&](nlohmann::json &value) {
                    if (value.is_array() && value.size() > 3)
                        value.erase(value.begin() + 3, value.end());
                    if (value.is_structured())
                        for (auto &child : value)
                            shorten(child);
                };
                if (!document.is_discarded()) {
                    shorten(document);
                    // Only the saved copy is shortened. The client receives the full answer, so a
                    // read that learns from the last element sees the real last one.
                    seed.body = QByteArray::fromStdString(document.dump());
                }
            }
            // A route counts as saved only if the file was written, so a failed write is tried
            // again with the next answer or listed at the end.
            if (seeds::save(folder, route.name, seed))
                saved.insert(route.name);
        }
        return Wire{answer.raw};
    };
    if (!lane.prepare())
        return QStringLiteral("could not prepare the store");
    for (const auto &operation : operations()) {
        // Called to clear the counters. The mutation named here has no effect, since recorded
        // answers are passed on as they are.
        lane.begin(Mutation::truncatedBody);
        // One operation at a time and in table order, so ids learned by the reads are in place
        // when the writes use them. A failure is noted and the recording goes on.
        const Outcome outcome = QCoro::waitFor(operation.run(lane));
        if (!outcome.value)
            problems
                << QStringLiteral("%1 failed: %2").arg(QString::fromLatin1(operation.name), outcome.message);
    }
    // Catches routes that no operation asked for, as well as those that never gave a status below
    // 300.
    for (const Route &route : seeds::routes()) {
        if (!saved.contains(route.name))
            problems << QStringLiteral("no seed for %1").arg(route.name);
    }
    return problems.join(u'\n');
}

} // namespace hostile
