/*
 * Connects production price list code to canned HTTP replies through process-wide hooks.
 * Environment starts the server with a script, by default Answers, builds the data fixture on its
 * URL, then points the service locator, navigator, snack bar sink and login flag at itself; its
 * destructor undoes this. A call made through the repository reaches the script, which picks a
 * reply by path and builds it with the JSON helpers. Tests then read back the recorded requests
 * and snack bars. Because those hooks are global, only one Environment should be alive at a time.
 */
#pragma once

// What the price list tests share: the price list repository over a
// scripted server, an open-file dialog the test answers, a page stack, the
// snack bars shown, and the server's answers built from small parts.

#include "../data/DataAccessFixture.h"

#include "core/config/di/RegisterModule.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/FilePickerHelper.h"
#include "core/config/helpers/MobileExcelHelper.h"
#include "core/config/session/Session.h"
#include "core/data/price_lists/data_sources/PriceListsRemoteDataSource.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/services/SnackBarService.h"

#include <QFile>
#include <QQueue>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace pricelists {

using dataaccess::Reply;
using dataaccess::Request;
using Kind = SnackBarService::Kind;

// Shared by the JSON builders and the path that Answers matches, so the ids in the replies agree
// with the URL.
inline const QString kListId = QStringLiteral("pl1");

class QueuedFileDialogs : public FileDialogs {
public:
    // Each call uses up one queued answer, whatever filter is passed. The emptiness check is
    // needed because dequeue must not run on an empty queue; with nothing queued the caller gets
    // an empty optional.
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override {
        co_return answers.isEmpty() ? std::optional<QString>() : answers.dequeue();
    }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }

    QQueue<std::optional<QString>> answers;
};

inline QByteArray branchJson(const QString &id, const QString &name) {
    // Both %1 markers take the id, so b1 gets the phone 0100b1. Nothing is JSON-escaped: a quote
    // or backslash in id or name would break the document.
    return QStringLiteral(R"({"id":"%1","name":"%2","phone":"0100%1","active":1,"workspaceId":"w1"})")
        .arg(id, name)
        .toUtf8();
}

// A price list whose branches are given by id (named "Branch <id>").
inline QByteArray listJson(const QStringList &branchIds = {}, bool mainList = false, double fees = 0.15) {
    QByteArrayList branches;
    for (const QString &id : branchIds)
        branches << branchJson(id, QStringLiteral("Branch ") + id);
    // Branches are appended after the arg calls, so a percent sign in their text is never taken
    // for a marker. With no ids the array is simply empty.
    return QStringLiteral(R"({"id":"%1","name":"Lab prices","workspaceId":"w1","mainPriceList":%2,)"
                          R"("active":1,"serviceFeesPercent":%3,"minimumFees":20,"branches":[)")
               .arg(kListId, mainList ? QStringLiteral("true") : QStringLiteral("false"))
               .arg(fees)
               .toUtf8() +
           branches.join(',') + "]}";
}

inline QByteArray pricingJson(const QString &testId, const QString &name, double active = 1) {
    return QStringLiteral(R"({"id":{"priceListId":"%1","testId":"%2"},"instructions":"","name":"%3",)"
                          R"("duration":2,"price":120,"active":%4,"commissionFies":0.1,"fixedFies":5})")
        .arg(kListId, testId, name)
        .arg(active)
        .toUtf8();
}

// A page of count test prices whose ids start at first ("t0", "t1", ...).
inline QByteArray pricingPage(int first, int count, qint64 total) {
    // The total is written as given, independent of count, so a page can report more rows than it
    // carries.
    QByteArrayList rows;
    for (int i = first; i < first + count; ++i)
        rows << pricingJson(QStringLiteral("t%1").arg(i), QStringLiteral("Test %1").arg(i));
    return "{\"content\":[" + rows.join(',') + "],\"totalElements\":" + QByteArray::number(total) + "}";
}

inline QByteArray branchesPage(const QStringList &ids) {
    QByteArrayList branches;
    for (const QString &id : ids)
        branches << branchJson(id, QStringLiteral("Branch ") + id);
    // The total stays 999 however few rows are sent, so only an empty page shows that the branches
    // have run out.
    return "{\"content\":[" + branches.join(',') + "],\"totalElements\":999}";
}

inline QString queryValue(const Request &request, const QString &name) {
    const QString target = QString::fromUtf8(request.target);
    // Without a question mark indexOf gives -1 and the whole target is parsed as the query. A
    // missing name yields an empty string, which toInt turns into page 0.
    const QUrlQuery query(target.mid(target.indexOf(u'?') + 1));
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

inline nlohmann::json bodyOf(const Request &request) {
    // Throws on an empty or malformed body.
    return nlohmann::json::parse(request.body.toStdString());
}

inline QStringList idsIn(const nlohmann::json &array) {
    QStringList ids;
    for (const auto &id : array)
        ids << QString::fromStdString(id.get<std::string>());
    return ids;
}

// Answers every call of the details page: the list, pages of total test
// prices (10 a page), a search with one hit, updates and the import taken.
struct Answers {
    QByteArray list = listJson({QStringLiteral("b1"), QStringLiteral("b2")});
    qint64 total = 25;
    // Keeps no state: an update is answered but never changes what later reads return. A non-GET
    // call to the exact tests path falls through to the empty object at the end.
    Reply operator()(const Request &request) const {
        const QByteArray path = request.path();
        if (path == "/api/price-list/" + kListId.toUtf8())
            return Reply::json(list);
        if (path == "/api/price-list-tests" && request.method == "GET") {
            const int page = queryValue(request, QStringLiteral("page")).toInt();
            // Pages count from 0. With a total of 25, page 2 starts at 20 and has 5 rows, t20 to
            // t24; page 3 starts at 30, where -5 is clamped to 0 and the page is empty.
            const int first = page * 10;
            return Reply::json(
                pricingPage(first, static_cast<int>(std::clamp<qint64>(total - first, 0, 10)), total));
        }
        // The trailing slash keeps this apart from the paged path above. The reply is a bare
        // array, not a page object.
        if (path.startsWith("/api/price-list-tests/"))
            return Reply::json("[" + pricingJson(QStringLiteral("t99"), QStringLiteral("CBC")) + "]");
        if (path == "/api/branches/all") {
            const int page = queryValue(request, QStringLiteral("page")).toInt();
            // b1 is also in the default list while b3 and b4 are not, so both an overlap and new
            // branches occur.
            return Reply::json(
                page == 0 ? branchesPage({QStringLiteral("b1"), QStringLiteral("b3"), QStringLiteral("b4")})
                          : branchesPage({}));
        }
        if (path == "/excel/import")
            return Reply::json(R"({"code":200,"message":"Imported Successfully"})");
        return Reply::json("{}");
    }
};

class Environment {
public:
    explicit Environment(ScriptedHttpServer::Script script = Answers{})
        : server(std::move(script))
        , fixture(server.url()) {
        auto &locator = serviceLocator();
        locator.reset();
        // The factory captures a pointer to the fixture, so it must not run after this object is
        // gone.
        auto *data = &fixture;
        locator.registerFactory<PriceListsRepository>([data] { return repositoryOver(*data); });
        locator.registerSingleton<FilePickerHelper>(RegisterModule::filePickerHelper(dialogs));
        NavigationService::setNavigatorKey(&navigator);
        SnackBarService::setSink(
            [this](const SnackBarService::Message &message) { snackBars.append(message); });
        // The forms' routes are for a signed-in administrator.
        isLoggedIn = true;
    }
    ~Environment() {
        // This body runs before the members are destroyed, so the global hooks let go of the
        // navigator, snack bar list and fixture while these still exist.
        isLoggedIn = false;
        NavigationService::setNavigatorKey(nullptr);
        SnackBarService::setSink({});
        serviceLocator().reset();
    }
    // The hooks hold addresses inside this object, and a copy's destructor would clear them too
    // early.
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

    static std::shared_ptr<PriceListsRepository> repositoryOver(dataaccess::Fixture &data) {
        return std::make_shared<PriceListsRepository>(
            std::make_shared<PriceListsRemoteDataSource>(data.mainModule),
            std::make_shared<MobileExcelHelper>(data.mainModule, nullptr));
    }
    std::shared_ptr<PriceListsRepository> repository() { return repositoryOver(fixture); }

    // A small file handed out as the workbook.
    QString workbook() {
        const QString path = fixture.dir.filePath(QStringLiteral("prices.xlsx"));
        QFile file(path);
        // WriteOnly truncates, so repeated calls give the same path and content. The file is
        // closed when the function returns.
        file.open(QIODevice::WriteOnly);
        file.write("PK-not-really-a-workbook");
        return path;
    }

    QStringList requestLines() const { return dataaccess::requestLines(server); }
    // Matches the path exactly and returns pointers, not copies, so use them while the environment
    // lives.
    QList<const Request *> requestsTo(const QByteArray &path) const {
        QList<const Request *> found;
        for (const Request &request : server.requests()) {
            if (request.path() == path)
                found << &request;
        }
        return found;
    }
    QList<SnackBarService::Message> ofKind(Kind kind) const {
        QList<SnackBarService::Message> found;
        for (const auto &message : snackBars) {
            if (message.kind == kind)
                found << message;
        }
        return found;
    }

    // Must be declared before fixture, whose initialiser needs the server's URL; it is also
    // destroyed after it.
    ScriptedHttpServer server;
    dataaccess::Fixture fixture;
    // Shared with the registered file picker helper, so answers queued here reach the code under
    // test.
    std::shared_ptr<QueuedFileDialogs> dialogs = std::make_shared<QueuedFileDialogs>();
    NavigationService navigator;
    QList<SnackBarService::Message> snackBars;
};

// The list as the manage workspace page hands it over.
inline PriceListModelPtr
handedList(const QByteArray &json = listJson({QStringLiteral("b1"), QStringLiteral("b2")})) {
    // The default JSON equals the default Answers::list, so the handed list and the server's agree
    // unless a test changes one.
    auto list =
        std::make_shared<PriceListModel>(PriceListModel::fromJson(nlohmann::json::parse(json.toStdString())));
    list->fillBranchesIds();
    return list;
}

} // namespace pricelists
