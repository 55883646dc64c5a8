#include "routes/PriceListRoutes.h"

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"
#include "store/Transaction.h"

#include "models/JsonRead.h"

void PriceListRoutes::install(httplib::Server &server) {
    server.Get("/api/price-list", [this](const auto &q, auto &r) { listOfWorkspace(q, r); });
    server.Get(R"(/api/price-list/([^/]+))", [this](const auto &q, auto &r) { one(q, r); });
    server.Post("/api/price-list", [this](const auto &q, auto &r) { create(q, r); });
    server.Put("/api/price-list", [this](const auto &q, auto &r) { update(q, r); });
    server.Get("/api/price-list-tests", [this](const auto &q, auto &r) { prices(q, r); });
    server.Get(R"(/api/price-list-tests/([^/]+))", [this](const auto &q, auto &r) { searchPrices(q, r); });
    server.Post("/api/price-list-tests", [this](const auto &q, auto &r) { addPrice(q, r); });
    server.Put("/api/price-list-tests", [this](const auto &q, auto &r) { updatePrice(q, r); });
}

void PriceListRoutes::listOfWorkspace(const httplib::Request &request, httplib::Response &response) {
    const std::string workspaceId = RequestReader::query(request, "workspaceId");
    if (!m_workspaces.exists(workspaceId))
        throw HttpFailure::notFound("No workspace has the id " + workspaceId + ".");
    auto rows =
        m_context.database.prepare("SELECT id FROM price_lists WHERE workspace_id = ? ORDER BY rowid");
    rows.bind(1, workspaceId);
    nlohmann::ordered_json lists = nlohmann::ordered_json::array();
    while (rows.step())
        lists.push_back(CatalogQueries::answer(m_catalog.priceList(rows.text(0))));
    Reply::json(response, lists);
}

void PriceListRoutes::one(const httplib::Request &request, httplib::Response &response) {
    Reply::json(response, CatalogQueries::answer(m_catalog.priceList(RequestReader::match(request, 1))));
}

void PriceListRoutes::save(const std::string &id, const PriceListModel &list, bool creating) {
    const std::string name = InputRules::name(list.name, "name");
    const std::string workspaceId = list.workspaceId.toStdString();
    if (!m_workspaces.exists(workspaceId))
        throw HttpFailure::notFound("No workspace has the id " + workspaceId + ".");
    const int active = InputRules::flag(list.active, "active");
    const double fees = InputRules::fraction(list.serviceFeesPercent, "serviceFeesPercent");
    const double minimum = InputRules::amount(list.minimumFees, "minimumFees");
    if (!creating) {
        auto owner = m_context.database.prepare("SELECT workspace_id FROM price_lists WHERE id = ?");
        owner.bind(1, id);
        if (!owner.step())
            throw HttpFailure::notFound("No price list has the id " + id + ".");
        if (owner.text(0) != workspaceId)
            throw HttpFailure::badRequest("A price list cannot move to another workspace.");
    }
    if (list.mainPriceList) {
        // A workspace has one main list: the new main list replaces it.
        auto demote =
            m_context.database.prepare("UPDATE price_lists SET main = 0 WHERE workspace_id = ? AND id <> ?");
        demote.bind(1, workspaceId).bind(2, id);
        demote.run();
    }
    auto write = m_context.database.prepare(
        "INSERT INTO price_lists(id, workspace_id, name, main, active, service_fees, minimum_fees)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(id) DO UPDATE SET name = ?3, main = ?4, active = ?5,"
        " service_fees = ?6, minimum_fees = ?7");
    write.bind(1, id).bind(2, workspaceId).bind(3, name).bind(4, list.mainPriceList ? 1 : 0);
    write.bind(5, static_cast<double>(active)).bind(6, fees).bind(7, minimum);
    write.run();
    auto clear = m_context.database.prepare("DELETE FROM price_list_branches WHERE price_list_id = ?");
    clear.bind(1, id);
    clear.run();
    for (const QString &branchId : list.branchesIds) {
        auto exists = m_context.database.prepare("SELECT 1 FROM branches WHERE id = ?");
        exists.bind(1, branchId.toStdString());
        if (!exists.step())
            throw HttpFailure::notFound("No branch has the id " + branchId.toStdString() + ".");
        auto add = m_context.database.prepare(
            "INSERT OR IGNORE INTO price_list_branches(price_list_id, branch_id) VALUES(?, ?)");
        add.bind(1, id).bind(2, branchId.toStdString());
        add.run();
    }
}

namespace {
// The price list of a request body; "branchesIds" is what the console
// writes, and the record's reader leaves it to the caller.
PriceListModel priceListOf(const nlohmann::json &body) {
    PriceListModel list = PriceListModel::fromJson(body);
    list.branchesIds = JsonRead::Fields(body, "PriceListModel").textListOr("branchesIds");
    return list;
}
} // namespace

void PriceListRoutes::create(const httplib::Request &request, httplib::Response &response) {
    const PriceListModel list = priceListOf(RequestReader::jsonObject(request));
    const std::string id = Ids::random();
    Transaction transaction(m_context.database);
    save(id, list, true);
    transaction.commit();
    Reply::json(response, CatalogQueries::answer(m_catalog.priceList(id)), 201);
}

void PriceListRoutes::update(const httplib::Request &request, httplib::Response &response) {
    const PriceListModel list = priceListOf(RequestReader::jsonObject(request));
    if (!list.id || list.id->isEmpty())
        throw HttpFailure::badRequest("\"id\" is missing.");
    Transaction transaction(m_context.database);
    save(list.id->toStdString(), list, false);
    transaction.commit();
    Reply::json(response, CatalogQueries::answer(m_catalog.priceList(list.id->toStdString())));
}

void PriceListRoutes::prices(const httplib::Request &request, httplib::Response &response) {
    constexpr int kPageSize = 20;
    const std::string listId = RequestReader::query(request, "priceListId");
    const int page = RequestReader::page(request);
    if (!m_catalog.priceListExists(listId))
        throw HttpFailure::notFound("No price list has the id " + listId + ".");
    auto rows = m_context.database.prepare("SELECT " TXP_PRICING_COLUMNS
                                           " FROM test_prices t JOIN analyses a ON a.id = t.analysis_id"
                                           " WHERE t.price_list_id = ? ORDER BY t.rowid LIMIT ? OFFSET ?");
    rows.bind(1, listId).bind(2, kPageSize).bind(3, static_cast<std::int64_t>(page) * kPageSize);
    nlohmann::ordered_json content = nlohmann::ordered_json::array();
    while (rows.step())
        content.push_back(CatalogQueries::answer(CatalogQueries::readPricing(rows)));
    auto total = m_context.database.prepare("SELECT COUNT(*) FROM test_prices WHERE price_list_id = ?");
    total.bind(1, listId);
    total.step();
    Reply::json(response, Reply::page(std::move(content), total.integer(0)));
}

void PriceListRoutes::searchPrices(const httplib::Request &request, httplib::Response &response) {
    const std::string listId = RequestReader::match(request, 1);
    if (!m_catalog.priceListExists(listId))
        throw HttpFailure::notFound("No price list has the id " + listId + ".");
    auto rows = m_context.database.prepare(
        "SELECT " TXP_PRICING_COLUMNS " FROM test_prices t JOIN analyses a ON a.id = t.analysis_id"
        " WHERE t.price_list_id = ? AND instr(lower(a.name), lower(?)) > 0 ORDER BY t.rowid LIMIT 50");
    rows.bind(1, listId).bind(2, RequestReader::query(request, "query"));
    nlohmann::ordered_json found = nlohmann::ordered_json::array();
    while (rows.step())
        found.push_back(CatalogQueries::answer(CatalogQueries::readPricing(rows)));
    Reply::json(response, found);
}

TestPricingDataModel PriceListRoutes::savePrice(const nlohmann::json &body, bool creating) {
    const JsonRead::Fields fields(body, "TestPricingRequest");
    const std::string testId = fields.text("analysisId").toStdString();
    const std::string listId = fields.text("priceListId").toStdString();
    const std::string instructions =
        InputRules::text(fields.textOr("instructions", QString()), "instructions");
    const std::int64_t duration =
        InputRules::days(static_cast<double>(fields.integerOr("duration", 1)), "duration");
    const double price = InputRules::amount(fields.realOr("price", 0), "price");
    const int active = InputRules::flag(fields.realOr("active", 1), "active");
    const double commission = InputRules::fraction(fields.realOr("commissionFies", 1), "commissionFies");
    const double fixed = InputRules::amount(fields.realOr("fixedFies", 0), "fixedFies");
    if (!m_catalog.priceListExists(listId))
        throw HttpFailure::notFound("No price list has the id " + listId + ".");
    m_catalog.masterTest(testId); // 404 for an unknown test

    const bool exists = m_catalog.pricingExists(listId, testId);
    if (creating && exists)
        throw HttpFailure(409, "This test already has a price in the list.");
    if (!creating && !exists)
        throw HttpFailure::notFound("The price list does not price the test " + testId + ".");
    TestPriceValues values;
    values.instructions = instructions;
    values.duration = duration;
    values.price = price;
    values.active = active;
    values.commission = commission;
    values.fixedFees = fixed;
    m_catalog.writeTestPrice(listId, testId, values);
    return m_catalog.pricing(listId, testId);
}

void PriceListRoutes::addPrice(const httplib::Request &request, httplib::Response &response) {
    Reply::json(response, CatalogQueries::answer(savePrice(RequestReader::jsonObject(request), true)), 201);
}

void PriceListRoutes::updatePrice(const httplib::Request &request, httplib::Response &response) {
    Reply::json(response, CatalogQueries::answer(savePrice(RequestReader::jsonObject(request), false)));
}
