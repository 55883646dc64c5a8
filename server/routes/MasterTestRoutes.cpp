/*
 * Serves the master test catalogue: paged listing, search by name, creation and update. Reads of
 * many tests go through m_tests, while writes and the read-back of a single test go through
 * m_catalog. Both writing handlers check their input first, then write, then answer with the test
 * as the database now holds it.
 */
#include "routes/MasterTestRoutes.h"

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"

#include "records/JsonRead.h"

void MasterTestRoutes::install(httplib::Server &server) {
    server.Get("/api/analysis/all", [this](const auto &q, auto &r) { list(q, r); });
    server.Get("/api/analysis/search", [this](const auto &q, auto &r) { search(q, r); });
    server.Post("/api/analysis", [this](const auto &q, auto &r) { create(q, r); });
    server.Put("/api/analysis", [this](const auto &q, auto &r) { update(q, r); });
}

void MasterTestRoutes::list(const httplib::Request &request, httplib::Response &response) {
    constexpr int kPageSize = 20;
    const int page = RequestReader::page(request);
    nlohmann::ordered_json content = nlohmann::ordered_json::array();
    // Pages count from 0: page 0 starts at offset 0 and page 2 at offset 40. The cast comes before
    // the multiplication so that a large page number cannot overflow int.
    for (const MasterTestModelPtr &test :
         m_tests.page(kPageSize, static_cast<std::int64_t>(page) * kPageSize))
        content.push_back(test->toJson());
    // The count covers the whole catalogue, not just this page, so a client can work out how many
    // pages there are.
    Reply::json(response, Reply::page(std::move(content), m_tests.count()));
}

// Answers with a plain array of all matches, without the paging wrapper that list uses.
void MasterTestRoutes::search(const httplib::Request &request, httplib::Response &response) {
    nlohmann::ordered_json found = nlohmann::ordered_json::array();
    for (const MasterTestModelPtr &test : m_tests.named(RequestReader::query(request, "query")))
        found.push_back(test->toJson());
    Reply::json(response, found);
}

void MasterTestRoutes::create(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "MasterTestRequest");
    const std::string name = InputRules::name(fields.text("name"), "name");
    const std::string id = Ids::random();
    // The server picks the id, and a new test starts active (1); the request has no say in either.
    m_catalog.addMasterTest(id, name, 1);
    Reply::json(response, m_catalog.masterTest(id)->toJson(), 201);
}

void MasterTestRoutes::update(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "MasterTestRequest");
    const std::string id = fields.text("id").toStdString();
    const std::string name = InputRules::name(fields.text("name"), "name");
    const int active = InputRules::flag(fields.real("active"), "active");
    // False means that no test has this id. The throw also protects the dereference below, which
    // needs an existing row.
    if (!m_catalog.updateMasterTest(id, name, active))
        throw HttpFailure::notFound("No master test has the id " + id + ".");
    Reply::json(response, m_catalog.masterTest(id)->toJson());
}
