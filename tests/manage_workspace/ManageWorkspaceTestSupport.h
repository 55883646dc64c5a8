/*
 * Stands in for the platform server, so that code built on the real repositories can run against
 * known answers. The JSON builders make the bodies, Answers picks one by request path, and
 * Environment starts the server with such a script and registers repositories that talk to it. The
 * snack bars, the requests and their arrival times are recorded on the way for the tests to check.
 * The service locator, the navigator, the snack bar sink and the login flag are global: an
 * Environment has to exist before the code under test uses them, and a second one alive at the
 * same time would replace the first one's registrations.
 */
#pragma once

// What the manage workspace tests share: the registry filled with the
// workspace, orders and price list repositories over one scripted server, a
// page stack, the snack bars shown, and small answers of the platform server
// for one workspace "w1".

#include "../data/DataAccessFixture.h"

#include "core/config/di/RegisterModule.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/FilePickerHelper.h"
#include "core/config/helpers/MobileExcelHelper.h"
#include "core/config/helpers/MobileStorageHelper.h"
#include "core/config/session/Session.h"
#include "core/data/orders/data_sources/OrdersRemoteDataSource.h"
#include "core/data/orders/repositories/OrdersRepository.h"
#include "core/data/price_lists/data_sources/PriceListsRemoteDataSource.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/data/workspaces/data_sources/SetupWorkspaceRemoteDataSource.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/services/SnackBarService.h"
#include "records/workspace/WorkspaceWrapper.h"

#include <QElapsedTimer>
#include <QQueue>
#include <QVariant>

#include <nlohmann/json.hpp>

namespace manageworkspace {

using dataaccess::Reply;
using dataaccess::Request;

// The JSON builders below spell this id out as a literal, so a change here has to be made there
// too.
inline const QString kWorkspaceId = QStringLiteral("w1");

// `branches` goes in as raw text, so it must be a complete JSON array, brackets included.
inline QByteArray workspaceJson(const QByteArray &branches = "[]") {
    return R"({"id":"w1","name":"Lab One","image_url":"","active":1,"verified":1,"createdBy":"Admin",)"
           R"("createdAt":"2024-06-02T10:00:00.000Z","hasMainPriceList":true,"branches":)" +
           branches + "}";
}

// The chart test repeats these numbers as its expected bars: received 30 and sent 12 are its first
// one. Change both together.
inline QByteArray analyticsJson() {
    return R"({"receivedOrders":30,"sentOrders":12,"receivedSubmittedOrders":5,"sentSubmittedOrders":2,)"
           R"("receivedPickupOrders":4,"sentPickupOrders":1,"receivedProcessingOrders":6,)"
           R"("sentProcessingOrders":3,"receivedCanceledOrders":2,"sentCanceledOrders":0,)"
           R"("receivedFinishedOrders":9,"sentFinishedOrders":4,"receivedPendingOrders":4,"sentPendingOrders":2})";
}

inline QByteArray wrapperJson() {
    return R"({"workSpace":)" + workspaceJson() + R"(,"workspaceOrdersAnalytics":)" + analyticsJson() + "}";
}

// One arg() call fills every %1, so "o3" gives the id "o3", the barcode "B-o3" and the patient
// "Patient o3".
inline QByteArray orderJson(const QString &id) {
    return QStringLiteral(R"({"id":"%1","barcode":"B-%1","orderStatus":"SUBMITTED","patientId":"p1",)"
                          R"("doctorId":"d1","receivedWorkSpace":{"id":"w2","name":"Lab Two"},)"
                          R"("senderBranch":{"id":"b1","name":"Main"},"total":100,"totalCommission":10,)"
                          R"("totalFies":5,"cost":85,"createdAt":"2024-05-01T09:07:00.000Z",)"
                          R"("patientName":"Patient %1","createdBy":"Admin"})")
        .arg(id)
        .toUtf8();
}

// Orders "o<first>" to "o<first + count - 1>" as one server page.
inline QByteArray ordersPage(int first, int count) {
    // A count of 0 leaves the list empty and the result is "[]", the answer for a page past the
    // last order.
    QByteArrayList orders;
    for (int i = first; i < first + count; ++i)
        orders << orderJson(QStringLiteral("o%1").arg(i));
    return '[' + orders.join(',') + ']';
}

// Mona has a responsibility for w1 and Omar only one for w7, which gives the user switch test one
// user it can switch and one it cannot.
inline QByteArray usersJson() {
    return R"([{"id":"u1","username":"Mona","phoneNumber":"0101","responsibilities":[)"
           R"({"workspace":{"id":"w1","name":"Lab One"},"role":{"id":"r1","name":"Admin"},"active":1}]},)"
           R"({"id":"u2","username":"Omar","phoneNumber":"0102","responsibilities":[)"
           R"({"workspace":{"id":"w7","name":"Elsewhere"},"role":{"id":"r1","name":"Admin"},"active":1}]}])";
}

// The first list is on and the second off. The price list switch test picks them by index, so
// their order matters.
inline QByteArray priceListsJson() {
    return R"([{"id":"p1","name":"Main list","workspaceId":"w1","mainPriceList":true,"active":1,)"
           R"("serviceFeesPercent":0.1,"minimumFees":10},)"
           R"({"id":"p2","name":"Second","workspaceId":"w1","active":0,"serviceFeesPercent":0.2,"minimumFees":5}])";
}

// The wrapper the workspaces list hands to the page.
inline WorkspaceWrapper wrapper(bool withAnalytics = true) {
    // Parsing the same text the server sends keeps a start from the list and a start by address on
    // equal data.
    auto json = nlohmann::json::parse(wrapperJson().toStdString());
    if (!withAnalytics)
        json.erase("workspaceOrdersAnalytics");
    return WorkspaceWrapper::fromJson(json);
}

// The lists of a healthy workspace: page 0 of orders holds `firstPage`
// orders, later pages `laterPages` each (numbered on).
struct Answers {
    // Also the number of the first order on page 1: with 12 orders here, page 0 ends at o11 and
    // page 1 begins at o12.
    int firstPage = 12;
    int laterPages = 0;
    int delayMs = 0;
    int failStatus = 0; // a status for every answer when above 0

    // Makes the struct usable as a server script. The delay is set here, outside answer(), so that
    // failures are held back as well.
    Reply operator()(const Request &request) const {
        Reply reply = answer(request);
        reply.delayMs = delayMs;
        return reply;
    }

    Reply answer(const Request &request) const {
        // Checked before the path, so a failing script refuses unknown paths too.
        if (failStatus > 0)
            return Reply::text("Server is down", failStatus);
        const QByteArray path = request.path();
        // A prefix match, so the address with an empty id after the last slash is answered as
        // well.
        if (path.startsWith("/api/admin/workspaces"))
            return Reply::json(wrapperJson());
        if (path == "/api/responsibilities/all-users")
            return Reply::json(usersJson());
        if (path == "/api/orders") {
            // Takes the text after the last '=', which works only while page is the last
            // parameter. Text that is no number reads as page 0.
            const int page = request.target.split('=').last().toInt();
            if (page == 0)
                return Reply::json(ordersPage(0, firstPage));
            // With firstPage 12 and laterPages 10, page 2 starts at 12 + (2 - 1) * 10 = 22 and
            // holds o22 to o31.
            return Reply::json(ordersPage(firstPage + (page - 1) * laterPages, laterPages));
        }
        if (path == "/api/price-list" && request.method == "GET")
            return Reply::json(priceListsJson());
        // Whatever is not matched above succeeds with an empty object, for example a price list
        // request that is not a GET.
        return Reply::json("{}");
    }
};

// The open-file dialog answered by the test: a path, or dismissed when no
// answer is queued.
class QueuedFileDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override {
        filters << extensions;
        // The check comes first because dequeue() must not be called on an empty queue.
        co_return answers.isEmpty() ? std::optional<QString>() : answers.dequeue();
    }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }

    QQueue<std::optional<QString>> answers;
    QList<QStringList> filters;
};

class Environment {
public:
    // Members are initialised in the order of their declaration, so server has to stay above
    // fixture, which needs its URL.
    explicit Environment(ScriptedHttpServer::Script script = Answers{})
        : server(std::move(script))
        , fixture(server.url()) {
        auto &locator = serviceLocator();
        locator.reset();
        // The factories below keep this pointer, so they must not be called once the Environment
        // is gone. The destructor empties the locator for that reason.
        auto *data = &fixture;
        locator.registerFactory<SetupWorkspaceRepository>([data] {
            return std::make_shared<SetupWorkspaceRepository>(
                std::make_shared<SetupWorkspaceRemoteDataSource>(data->mainModule,
                                                                 QStringLiteral("WorkSpaceID")),
                std::make_shared<MobileStorageHelper>(data->assetModule));
        });
        locator.registerFactory<OrdersRepository>([data] {
            return std::make_shared<OrdersRepository>(
                std::make_shared<OrdersRemoteDataSource>(data->mainModule));
        });
        locator.registerFactory<PriceListsRepository>([data] {
            return std::make_shared<PriceListsRepository>(
                std::make_shared<PriceListsRemoteDataSource>(data->mainModule),
                std::make_shared<MobileExcelHelper>(data->mainModule, nullptr));
        });
        // The picker shares the dialogs object with the test, which can still queue answers after
        // this registration.
        locator.registerSingleton<FilePickerHelper>(RegisterModule::filePickerHelper(dialogs));
        locator.registerFactory<StorageHelper>(
            [data] { return std::make_shared<MobileStorageHelper>(data->assetModule); });
        NavigationService::setNavigatorKey(&navigator);
        SnackBarService::setSink(
            [this](const SnackBarService::Message &message) { snackBars.append(message); });
        QObject::connect(&server, &ScriptedHttpServer::requestReceived, &server,
                         [this] { arrivals << clock.elapsed(); });
        clock.start();
        isLoggedIn = true;
    }
    // Takes back the global settings while the members they point to still exist, since members
    // are destroyed only after this body.
    ~Environment() {
        NavigationService::setNavigatorKey(nullptr);
        SnackBarService::setSink({});
        serviceLocator().reset();
        isLoggedIn = false;
    }
    // A copy would share the global hooks, which hold pointers to the first object.
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

    // "METHOD target" of every request, in order of arrival.
    QStringList requestLines() const { return dataaccess::requestLines(server); }
    // Compares the path without its query, so "/api/orders" counts the requests for each page.
    int count(const QByteArray &path) const {
        int n = 0;
        for (const Request &request : server.requests())
            n += request.path() == path ? 1 : 0;
        return n;
    }
    // Searches from the newest request back and gives null when none had this path.
    const Request *last(const QByteArray &path) const {
        const auto &requests = server.requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->path() == path)
                return &*it;
        }
        return nullptr;
    }

    ScriptedHttpServer server;
    dataaccess::Fixture fixture;
    std::shared_ptr<QueuedFileDialogs> dialogs = std::make_shared<QueuedFileDialogs>();
    NavigationService navigator;
    QList<SnackBarService::Message> snackBars;
    QElapsedTimer clock;
    // When each request arrived, in milliseconds from the start.
    QList<qint64> arrivals;
};

} // namespace manageworkspace
