#include "routes/MasterTestRoutes.h"

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"

#include "models/JsonRead.h"

void MasterTestRoutes::install(httplib::Server &server) {
    server.Get("/api/analysis/all", [this](const auto &q, auto &r) { list(q, r); });
    server.Get("/api/analysis/search", [this](const auto &q, auto &r) { search(q, r); });
    server.Post("/api/analysis", [this](const auto &q, auto &r) { create(q, r); });
    server.Put("/api/analysis", [this](const auto &q, auto &r) { update(q, r); });
}

void MasterTestRoutes::list(const httplib::Request &request, httplib::Response &response) {
    constexpr int kPageSize = 20;
    const int page = RequestReader::page(request);
    auto rows = m_context.database.prepare("SELECT " TXP_MASTER_TEST_COLUMNS
                                           " FROM analyses a ORDER BY a.rowid LIMIT ? OFFSET ?");
    rows.bind(1, kPageSize).bind(2, static_cast<std::int64_t>(page) * kPageSize);
    nlohmann::ordered_json content = nlohmann::ordered_json::array();
    while (rows.step())
        content.push_back(CatalogQueries::readMasterTest(rows)->toJson());
    auto total = m_context.database.prepare("SELECT COUNT(*) FROM analyses");
    total.step();
    Reply::json(response, Reply::page(std::move(content), total.integer(0)));
}

void MasterTestRoutes::search(const httplib::Request &request, httplib::Response &response) {
    auto rows = m_context.database.prepare(
        "SELECT " TXP_MASTER_TEST_COLUMNS
        " FROM analyses a WHERE instr(lower(a.name), lower(?)) > 0 ORDER BY a.rowid LIMIT 50");
    rows.bind(1, RequestReader::query(request, "query"));
    nlohmann::ordered_json found = nlohmann::ordered_json::array();
    while (rows.step())
        found.push_back(CatalogQueries::readMasterTest(rows)->toJson());
    Reply::json(response, found);
}

void MasterTestRoutes::create(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "MasterTestRequest");
    const std::string name = InputRules::name(fields.text("name"), "name");
    const std::string id = Ids::random();
    m_catalog.addMasterTest(id, name, 1);
    Reply::json(response, m_catalog.masterTest(id)->toJson(), 201);
}

void MasterTestRoutes::update(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "MasterTestRequest");
    const std::string id = fields.text("id").toStdString();
    const std::string name = InputRules::name(fields.text("name"), "name");
    const int active = InputRules::flag(fields.real("active"), "active");
    if (!m_catalog.updateMasterTest(id, name, active))
        throw HttpFailure::notFound("No master test has the id " + id + ".");
    Reply::json(response, m_catalog.masterTest(id)->toJson());
}
