#pragma once

// What the price list form tests share: the price list and master test
// repositories over one scripted server, a page stack with the page the
// form was opened from, the snack bars shown, and a workspace and a test
// price row to work on.

#include "../data/DataAccessFixture.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/MobileExcelHelper.h"
#include "core/config/session/Session.h"
#include "core/data/master_test_data/data_sources/MasterTestRemoteDataSource.h"
#include "core/data/master_test_data/repositories/MasterTestRepository.h"
#include "core/data/price_lists/data_sources/PriceListsRemoteDataSource.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/PageEntry.h"
#include "core/services/SnackBarService.h"
#include "records/test_pricing_data_model/TestPricingDataModel.h"
#include "records/workspace/WorkspaceModel.h"

#include <QTest>

#include <algorithm>
#include <vector>

namespace priceforms {

using dataaccess::Reply;
using dataaccess::Request;

class NoDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }
};

inline const QByteArray createdList =
    R"({"id":"pl9","name":"Summer list","workspaceId":"w1","mainPriceList":false,"active":1,)"
    R"("serviceFeesPercent":0.3,"minimumFees":15,"branches":[{"id":"b2","name":"Harbour"},)"
    R"({"id":"b1","name":"Downtown"}]})";
inline const QByteArray createdPricing =
    R"({"id":{"priceListId":"pl1","testId":"t1"},"instructions":"Fasting","name":"CBC","duration":3,)"
    R"("price":399,"active":1,"commissionFies":0.3,"fixedFies":27})";
inline const QByteArray searchAnswer =
    R"([{"id":"t1","name":"CBC","lowest":5,"highest":12.5,"counter":3,"active":1},)"
    R"({"id":"t2","name":"CBC with ESR","lowest":7,"highest":20,"counter":0,"active":0}])";

// What a server answers when all goes well.
inline Reply defaultReply(const Request &request) {
    const QByteArray path = request.path();
    if (path == "/api/price-list" && request.method == "POST")
        return Reply::json(createdList, 201);
    if (path == "/api/price-list-tests" && request.method == "POST")
        return Reply::json(createdPricing, 201);
    if (path == "/api/analysis/search")
        return Reply::json(searchAnswer);
    return Reply::json("");
}

inline BranchModelPtr branch(const QString &id, const QString &name) {
    auto made = std::make_shared<BranchModel>();
    made->id = id;
    made->name = name;
    made->workSpaceId = QStringLiteral("w1");
    return made;
}

// Workspace w1 with branches b1 "Downtown", b2 "Harbour", b3 "Airport".
inline WorkspaceModelPtr workspace() {
    auto made = std::make_shared<WorkspaceModel>();
    made->id = QStringLiteral("w1");
    made->name = QStringLiteral("Nile Lab");
    made->branches = {branch("b1", "Downtown"), branch("b2", "Harbour"), branch("b3", "Airport")};
    return made;
}

// The CBC of list pl1 as the details page holds it: switched off, so that an
// edit is seen to keep the activation.
inline TestPricingDataModelPtr row() {
    auto made = std::make_shared<TestPricingDataModel>();
    made->id = Id{QStringLiteral("pl1"), QStringLiteral("t1")};
    made->name = QStringLiteral("CBC");
    made->instructions = QStringLiteral("Fasting");
    made->duration = 2;
    made->price = 1.0;
    made->active = 0;
    made->commissionFies = 0.25;
    made->fixedFies = 10;
    return made;
}

class Environment {
public:
    explicit Environment(ScriptedHttpServer::Script script = defaultReply)
        : server(std::move(script))
        , fixture(server.url()) {
        auto &locator = serviceLocator();
        locator.reset();
        auto *data = &fixture;
        auto *made = &repositories;
        locator.registerFactory<PriceListsRepository>([data, made] {
            auto repository = std::make_shared<PriceListsRepository>(
                std::make_shared<PriceListsRemoteDataSource>(data->mainModule),
                std::make_shared<MobileExcelHelper>(data->mainModule, std::make_shared<NoDialogs>()));
            made->push_back(repository);
            return repository;
        });
        locator.registerFactory<MasterTestRepository>([data] {
            return std::make_shared<MasterTestRepository>(
                std::make_shared<MasterTestRemoteDataSource>(data->mainModule),
                std::make_shared<MobileExcelHelper>(data->mainModule, std::make_shared<NoDialogs>()));
        });
        NavigationService::setNavigatorKey(&navigator);
        SnackBarService::setSink(
            [this](const SnackBarService::Message &message) { snackBars.append(message); });
        isLoggedIn = true;
        // The page the form was opened from, over the one under it.
        navigator.open(QStringLiteral("/dashboard"));
        navigator.open(QStringLiteral("/my_account"));
    }
    ~Environment() {
        // Nothing is left on the wire when the server goes.
        if (!QTest::qWaitFor([this] { return settled(); }, 10000))
            qWarning("a request was still running when the test server went");
        NavigationService::setNavigatorKey(nullptr);
        SnackBarService::setSink({});
        serviceLocator().reset();
        isLoggedIn = false;
    }

    // Opens the form's address as the opening page does; the form's own
    // entry. What the form gives back lands in `result`.
    const PageEntry *openForm(const QString &address, const QVariant &argument = {}) {
        PageEntry *entry = navigator.open(address, argument);
        QObject::connect(entry, &PageEntry::closed, entry,
                         [result = result, closed = closed](const QVariant &value) {
                             *result = value;
                             *closed = true;
                         });
        return entry;
    }

    // Every price list request made so far has run to its end.
    bool settled() const {
        return std::all_of(repositories.begin(), repositories.end(),
                           [](const auto &made) { return made.expired(); });
    }

    // The requests other than the catalogue searches.
    QList<Request> sent() const {
        QList<Request> requests;
        for (const Request &request : server.requests())
            if (request.path() != "/api/analysis/search")
                requests.append(request);
        return requests;
    }
    QStringList sentLines() const {
        QStringList lines;
        for (const Request &request : sent())
            lines << QString::fromUtf8(request.method + ' ' + request.target);
        return lines;
    }
    QStringList stackPaths() const {
        QStringList paths;
        for (const PageEntry *entry : navigator.stack())
            paths << entry->path();
        return paths;
    }

    std::vector<std::weak_ptr<PriceListsRepository>> repositories;
    ScriptedHttpServer server;
    dataaccess::Fixture fixture;
    NavigationService navigator;
    QList<SnackBarService::Message> snackBars;
    std::shared_ptr<QVariant> result = std::make_shared<QVariant>();
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

} // namespace priceforms
