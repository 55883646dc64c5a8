/*
 * Sends the master test requests through the HTTP module and decodes their answers. The two reads
 * turn JSON into records with JsonRead, while the two writes build a JSON body, ignore the
 * answer's content and give NoParams. Nothing is caught here, so an exception from a request or
 * from decoding reaches whoever awaits the task.
 */
#include "core/data/master_test_data/data_sources/MasterTestRemoteDataSource.h"

#include "core/data/orders/data_sources/ApiEndpoint.h"
#include "core/network/http/HttpModule.h"
#include "core/network/http/RequestScope.h"
#include "records/JsonPage.h"

namespace {

// Creating and updating both use this path and differ only by verb, POST or PUT; the search adds
// its suffix, giving /api/analysis/search.
const QString kAnalysisPath = QStringLiteral("/api/analysis");

nlohmann::ordered_json createBody(const QString &name) {
    nlohmann::ordered_json body;
    body["name"] = name.toStdString();
    return body;
}

// ordered_json keeps the keys as inserted: id, active, name. Plain nlohmann::json would sort them
// as active, id, name.
nlohmann::ordered_json activationBody(const MasterTestModel &model) {
    nlohmann::ordered_json body;
    body["id"] = model.id.toStdString();
    body["active"] = model.active;
    body["name"] = model.name.toStdString();
    return body;
}

MasterTestsPage readPage(const nlohmann::json &answer) {
    return JsonRead::page<MasterTestModel>(answer, "master tests page", "MasterTestModel");
}

} // namespace

MasterTestRemoteDataSource::MasterTestRemoteDataSource(std::shared_ptr<HttpModule> httpModule)
    : m_httpModule(RequestScope::bind(std::move(httpModule))) {}

QCoro::Task<MasterTestsPage> MasterTestRemoteDataSource::getTests(int page) {
    const auto self = shared_from_this();
    const nlohmann::json answer = co_await m_httpModule->get(ApiEndpoint::allAnalysisPath(), HttpHeaders(),
                                                             ApiEndpoint::allAnalysisQuery(page));
    MasterTestsPage result = readPage(answer);
    co_return result;
}

QCoro::Task<QList<MasterTestModel>> MasterTestRemoteDataSource::searchForTests(QString query) {
    const auto self = shared_from_this();
    QueryParams params;
    params.append({QStringLiteral("query"), query});
    // This answer is decoded as a bare list of records, unlike getTests, whose answer is a page.
    // The query goes out as given, even when empty.
    const nlohmann::json answer = co_await m_httpModule->get(kAnalysisPath + QStringLiteral("/search"),
                                                             HttpHeaders(), params, Expect::list);
    QList<MasterTestModel> tests = JsonRead::recordList<MasterTestModel>(answer, "MasterTestModel");
    co_return tests;
}

QCoro::Task<NoParams> MasterTestRemoteDataSource::createMasterTest(QString name) {
    const auto self = shared_from_this();
    HttpBody body = createBody(name);
    co_await m_httpModule->post(kAnalysisPath, std::move(body));
    co_return NoParams();
}

// Sends model.active as it stands, without flipping it, so the caller sets the wanted value first.
// The model's name goes along too.
QCoro::Task<NoParams> MasterTestRemoteDataSource::changeTextActivationValue(MasterTestModel model) {
    const auto self = shared_from_this();
    HttpBody body = activationBody(model);
    co_await m_httpModule->put(kAnalysisPath, std::move(body));
    co_return NoParams();
}
