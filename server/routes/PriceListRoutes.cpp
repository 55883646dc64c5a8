/*
 * Answers HTTP requests on price lists and on the test prices in them. Creating or updating a list
 * goes through save(), which finishes its checks before its first write and relies on the
 * transaction its caller opened; the caller commits, then reads the list back for the reply.
 * Adding or updating a price goes through savePrice(), where a flag tells the two cases apart. A
 * refusal is thrown as HttpFailure and so leaves the handler before the writes that follow it.
 */
#include "routes/PriceListRoutes.h"

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"
#include "store/Transaction.h"

#include "records/JsonRead.h"

void PriceListRoutes::install(httplib::Server &server) {
    // The handlers capture this object by pointer, so it has to stay alive as long as the server
    // can dispatch requests. In the patterns below, the bracketed group is one path segment, which
    // the handler reads back as match 1.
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
    // Comes before the query so that an unknown workspace is told apart from one that has no price
    // lists, which gets an empty array.
    m_workspaces.requireExists(workspaceId);
    nlohmann::ordered_json lists = nlohmann::ordered_json::array();
    for (const std::string &id : m_lists.idsOfWorkspace(workspaceId))
        lists.push_back(CatalogQueries::answer(m_catalog.priceList(id)));
    Reply::json(response, lists);
}

void PriceListRoutes::one(const httplib::Request &request, httplib::Response &response) {
    Reply::json(response, CatalogQueries::answer(m_catalog.priceList(RequestReader::match(request, 1))));
}

void PriceListRoutes::save(const std::string &id, const PriceListModel &list, bool creating) {
    // The checks run from here to the end of the branch loop, ahead of the first write. A new
    // check belongs among them, before the other lists are demoted.
    const std::string name = InputRules::name(list.name, "name");
    const std::string workspaceId = list.workspaceId.toStdString();
    m_workspaces.requireExists(workspaceId);
    const int active = InputRules::flag(list.active, "active");
    const double fees = InputRules::fraction(list.serviceFeesPercent, "serviceFeesPercent");
    const double minimum = InputRules::amount(list.minimumFees, "minimumFees");
    // A new id has no stored owner to compare with, so this applies to updates. With a list stored
    // under workspace A, a body naming workspace B gets a 400, and an id that no list has gets a
    // 404.
    if (!creating) {
        const auto owner = m_lists.workspaceOf(id);
        if (!owner)
            throw HttpFailure::notFound("No price list has the id " + id + ".");
        if (*owner != workspaceId)
            throw HttpFailure::badRequest("A price list cannot move to another workspace.");
    }
    for (const QString &branchId : list.branchesIds) {
        if (!m_workspaces.branchExists(branchId.toStdString()))
            throw HttpFailure::notFound("No branch has the id " + branchId.toStdString() + ".");
    }
    // A workspace has one main list: the new main list replaces it.
    if (list.mainPriceList)
        m_lists.demoteOthers(workspaceId, id);
    // The row takes the values that InputRules returned, not the raw fields of the model. A field
    // added to the model has to be checked above and copied here, or it is not stored.
    PriceListRow row;
    row.id = id;
    row.workspaceId = workspaceId;
    row.name = name;
    row.main = list.mainPriceList;
    row.active = active;
    row.serviceFees = fees;
    row.minimumFees = minimum;
    m_lists.write(row);
    // Follows the write of the row, so that a new list exists before branches are tied to it.
    m_lists.replaceBranches(id, list.branchesIds);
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
    // The server picks the id, and an id sent in the body is ignored. The same value goes to
    // save() and to the read after the commit.
    const std::string id = Ids::random();
    Transaction transaction(m_context.database);
    save(id, list, true);
    transaction.commit();
    Reply::json(response, CatalogQueries::answer(m_catalog.priceList(id)), 201);
}

void PriceListRoutes::update(const httplib::Request &request, httplib::Response &response) {
    const PriceListModel list = priceListOf(RequestReader::jsonObject(request));
    // The id is optional in the model because a new list has none; for an update, both a missing
    // and an empty one are refused before the transaction opens.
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
    m_catalog.requirePriceList(listId);
    // Pages count from 0, so page 2 skips 40 prices and starts at the 41st. The offset is computed
    // in 64 bits: page 200000000 gives 4000000000, which a 32-bit int cannot hold.
    nlohmann::ordered_json content = nlohmann::ordered_json::array();
    for (const TestPricingDataModel &pricing :
         m_lists.prices(listId, kPageSize, static_cast<std::int64_t>(page) * kPageSize))
        content.push_back(CatalogQueries::answer(pricing));
    // The total comes from a count of its own for the list, not from the size of this page, so a
    // client can work out how many pages there are.
    Reply::json(response, Reply::page(std::move(content), m_lists.priceCount(listId)));
}

void PriceListRoutes::searchPrices(const httplib::Request &request, httplib::Response &response) {
    const std::string listId = RequestReader::match(request, 1);
    // Same order as in prices(): the list is checked first, then searched. The matches go out as a
    // plain array without paging or a total.
    m_catalog.requirePriceList(listId);
    nlohmann::ordered_json found = nlohmann::ordered_json::array();
    for (const TestPricingDataModel &pricing :
         m_lists.pricesNamed(listId, RequestReader::query(request, "query")))
        found.push_back(CatalogQueries::answer(pricing));
    Reply::json(response, found);
}

TestPricingDataModel PriceListRoutes::savePrice(const nlohmann::json &body, bool creating) {
    // Fields left out of the body take the defaults given here, in an update too. A body with just
    // the two ids and a price of 50 is stored with duration 1, active 1, commissionFies 1,
    // fixedFies 0 and empty instructions; the earlier values are not carried over, so a client
    // must send those it wants to keep.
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
    m_catalog.requirePriceList(listId);
    m_catalog.masterTest(testId); // 404 for an unknown test

    // Writing uses one call for both cases, so this lookup is what stops a POST from overwriting a
    // price (409) and a PUT from adding one (404).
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
    // Read back from the store, so the reply shows the price as saved and not as sent.
    return m_catalog.pricing(listId, testId);
}

void PriceListRoutes::addPrice(const httplib::Request &request, httplib::Response &response) {
    Reply::json(response, CatalogQueries::answer(savePrice(RequestReader::jsonObject(request), true)), 201);
}

void PriceListRoutes::updatePrice(const httplib::Request &request, httplib::Response &response) {
    Reply::json(response, CatalogQueries::answer(savePrice(RequestReader::jsonObject(request), false)));
}
