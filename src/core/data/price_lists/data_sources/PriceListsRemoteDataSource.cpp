#include "core/data/price_lists/data_sources/PriceListsRemoteDataSource.h"

#include "core/network/http/HttpModule.h"
#include "core/network/http/RequestScope.h"
#include "core/network/http/UrlPath.h"
#include "records/JsonPage.h"

namespace {

const QString kPriceListPath = QStringLiteral("/api/price-list");
const QString kPriceListTestsPath = QStringLiteral("/api/price-list-tests");

// Ids taken from input become one encoded path segment each.
QString specificPriceListPath(const QString &priceListId) {
    return UrlPath::join(kPriceListPath, {priceListId});
}

QString priceListTestsSearchPath(const QString &priceListId) {
    return UrlPath::join(kPriceListTestsPath, {priceListId});
}

PriceListModel readPriceList(const nlohmann::json &json) {
    PriceListModel model = PriceListModel::fromJson(json);
    model.fillBranchesIds();
    return model;
}

} // namespace

PriceListsRemoteDataSource::PriceListsRemoteDataSource(std::shared_ptr<HttpModule> httpModule)
    : m_httpModule(RequestScope::bind(std::move(httpModule))) {}

nlohmann::ordered_json PriceListsRemoteDataSource::pricingBody(const TestPricingDataModel &model) {
    nlohmann::ordered_json body;
    body["analysisId"] = model.id.testId.toStdString();
    body["priceListId"] = model.id.priceListId.toStdString();
    const nlohmann::ordered_json pricing = model.toJson();
    for (const auto &[key, value] : pricing.items())
        body[key] = value;
    return body;
}

QCoro::Task<QList<PriceListModel>> PriceListsRemoteDataSource::getPriceListForWorkspace(QString workspaceId) {
    const auto self = shared_from_this();
    QueryParams query;
    query.append({QStringLiteral("workspaceId"), workspaceId});
    const nlohmann::json answer =
        co_await m_httpModule->get(kPriceListPath, HttpHeaders(), query, Expect::list);
    QList<PriceListModel> lists = JsonRead::recordList<PriceListModel>(answer, "PriceListModel");
    for (PriceListModel &list : lists)
        list.fillBranchesIds();
    co_return lists;
}

QCoro::Task<PriceListModel> PriceListsRemoteDataSource::getSpecificPriceList(QString priceListId) {
    const auto self = shared_from_this();
    const nlohmann::json answer = co_await m_httpModule->get(specificPriceListPath(priceListId));
    PriceListModel model = readPriceList(answer);
    co_return model;
}

QCoro::Task<PriceListModel> PriceListsRemoteDataSource::createPriceList(PriceListModel model) {
    const auto self = shared_from_this();
    HttpBody body = model.toJson();
    const nlohmann::json answer = co_await m_httpModule->post(kPriceListPath, std::move(body));
    PriceListModel created = PriceListModel::fromJson(answer);
    co_return created;
}

QCoro::Task<NoParams> PriceListsRemoteDataSource::updateSpecificPriceList(PriceListModel model) {
    const auto self = shared_from_this();
    HttpBody body = model.toJson();
    PutOptions options;
    options.expect = Expect::any;
    co_await m_httpModule->put(kPriceListPath, std::move(body), options);
    co_return NoParams();
}

QCoro::Task<TestPricingPage>
PriceListsRemoteDataSource::getTestsPricingDataForSpecificPriceList(int page, QString priceListId) {
    const auto self = shared_from_this();
    QueryParams query;
    query.append({QStringLiteral("priceListId"), priceListId});
    query.append({QStringLiteral("page"), QString::number(page)});
    const nlohmann::json answer = co_await m_httpModule->get(kPriceListTestsPath, HttpHeaders(), query);
    TestPricingPage result =
        JsonRead::page<TestPricingDataModel>(answer, "test pricing page", "TestPricingDataModel");
    co_return result;
}

QCoro::Task<QList<TestPricingDataModel>>
PriceListsRemoteDataSource::searchForTestInPriceList(QString priceListId, QString query) {
    const auto self = shared_from_this();
    QueryParams params;
    params.append({QStringLiteral("query"), query});
    const nlohmann::json answer = co_await m_httpModule->get(priceListTestsSearchPath(priceListId),
                                                             HttpHeaders(), params, Expect::list);
    QList<TestPricingDataModel> tests =
        JsonRead::recordList<TestPricingDataModel>(answer, "TestPricingDataModel");
    co_return tests;
}

QCoro::Task<TestPricingDataModel>
PriceListsRemoteDataSource::addNewTestPricingInPriceList(TestPricingDataModel model) {
    const auto self = shared_from_this();
    HttpBody body = pricingBody(model);
    const nlohmann::json answer = co_await m_httpModule->post(kPriceListTestsPath, std::move(body));
    TestPricingDataModel created = TestPricingDataModel::fromJson(answer);
    co_return created;
}

QCoro::Task<NoParams> PriceListsRemoteDataSource::updateTestsPricingData(TestPricingDataModel model) {
    const auto self = shared_from_this();
    HttpBody body = pricingBody(model);
    PutOptions options;
    options.expect = Expect::any;
    co_await m_httpModule->put(kPriceListTestsPath, std::move(body), options);
    co_return NoParams();
}

QCoro::Task<QList<BranchModelPtr>> PriceListsRemoteDataSource::getAllPlatformBranches(int page) {
    const auto self = shared_from_this();
    QueryParams query;
    query.append({QStringLiteral("page"), QString::number(page)});
    const nlohmann::json answer =
        co_await m_httpModule->get(QStringLiteral("/api/branches/all"), HttpHeaders(), query);
    QList<BranchModelPtr> branches =
        JsonRead::recordList<BranchModel>(JsonRead::pageContent(answer, "branches page"), "BranchModel");
    co_return branches;
}
