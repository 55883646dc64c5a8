/*
 * Answers HTTP requests on workspaces, their branches and the roles. Handlers check their input
 * with InputRules, call the workspace store and build the reply from what the store holds
 * afterwards or from a plain acknowledgement. Branches reach the store as a BranchRow built by
 * branchRow(), whether they come with a new workspace or on their own. Creating a workspace
 * identifies the caller through the authenticator and writes inside a transaction, since it can
 * store several records.
 */
#include "routes/WorkspaceRoutes.h"

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"
#include "store/Transaction.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"

namespace {

// Treats a missing id and an empty one alike, so callers get a usable string or a 400 naming the
// field.
std::string idText(const std::optional<QString> &id, const char *what) {
    if (!id || id->isEmpty())
        throw HttpFailure::badRequest(std::string("\"") + what + "\" is missing.");
    return id->toStdString();
}

// The branch's values once checked; nameField names the name in refusals.
BranchRow branchRow(const BranchModel &branch, std::string id, std::string workspaceId,
                    const char *nameField) {
    // The ids come from the caller and not from the model, so ids inside a request body count only
    // where a handler passes them on. A missing address, phone or location goes into the row as
    // empty text, in an update as well as in a new branch.
    BranchRow row;
    row.id = std::move(id);
    row.workspaceId = std::move(workspaceId);
    row.name = InputRules::name(branch.name, nameField);
    row.address = InputRules::text(branch.address.value_or(QString()), "address");
    row.phone = InputRules::text(branch.phone.value_or(QString()), "phone");
    row.location = InputRules::text(branch.location.value_or(QString()), "location");
    row.active = InputRules::flag(branch.active, "active");
    return row;
}

} // namespace

void WorkspaceRoutes::install(httplib::Server &server) {
    // The server keeps separate handlers for each HTTP method, so the GET pattern for one
    // workspace does not catch the PUT to "change-verify" further down.
    server.Get("/api/admin/workspaces", [this](const auto &q, auto &r) { list(q, r); });
    server.Get(R"(/api/admin/workspaces/([^/]+))", [this](const auto &q, auto &r) { details(q, r); });
    server.Get("/api/workspace/search", [this](const auto &q, auto &r) { search(q, r); });
    server.Post("/api/workspace", [this](const auto &q, auto &r) { create(q, r); });
    server.Put("/api/workspace", [this](const auto &q, auto &r) { update(q, r); });
    server.Put("/api/admin/workspaces/change-verify",
               [this](const auto &q, auto &r) { setSwitch(q, r, "verified"); });
    server.Post("/api/workspace/change-activation",
                [this](const auto &q, auto &r) { setSwitch(q, r, "active"); });
    server.Get(R"(/api/branches/workspace/([^/]+))", [this](const auto &q, auto &r) { branches(q, r); });
    server.Get("/api/branches/all", [this](const auto &q, auto &r) { allBranches(q, r); });
    server.Post("/api/branches", [this](const auto &q, auto &r) { createBranch(q, r); });
    server.Put("/api/branches", [this](const auto &q, auto &r) { updateBranch(q, r); });
    server.Get("/api/roles", [this](const auto &q, auto &r) { roles(q, r); });
}

void WorkspaceRoutes::list(const httplib::Request &request, httplib::Response &response) {
    const int page = RequestReader::page(request);
    const int size = RequestReader::pageSize(request, 20, 200);
    nlohmann::ordered_json content = nlohmann::ordered_json::array();
    // The offset is page times size, counted from page 0: page 3 with size 50 skips 150
    // workspaces. The cast makes the product 64-bit, so a large page number does not overflow an
    // int.
    for (const std::string &id : m_workspaces.ids(size, static_cast<std::int64_t>(page) * size))
        content.push_back(m_workspaces.wrapper(id).toJson());
    Reply::json(response, Reply::page(std::move(content), m_workspaces.count()));
}

void WorkspaceRoutes::details(const httplib::Request &request, httplib::Response &response) {
    Reply::json(response, m_workspaces.wrapper(RequestReader::match(request, 1)).toJson());
}

void WorkspaceRoutes::search(const httplib::Request &request, httplib::Response &response) {
    const std::string text = RequestReader::query(request, "query");
    nlohmann::ordered_json found = nlohmann::ordered_json::array();
    // Matches are loaded one by one and returned as a bare array, without the page wrapper that
    // list() uses.
    for (const std::string &id : m_workspaces.idsNamed(text))
        found.push_back(m_workspaces.workspace(id)->toJson());
    Reply::json(response, found);
}

void WorkspaceRoutes::create(const httplib::Request &request, httplib::Response &response) {
    // Runs before the body is read, so a caller who is not signed in is turned away first. The id
    // it returns is stored as the workspace's creator.
    const std::string creator = m_auth.require(request);
    const WorkspaceModelPtr input = WorkspaceModel::fromJson(RequestReader::jsonObject(request));
    const std::string name = InputRules::name(input->name, "name");
    const std::string image = InputRules::text(input->imageUrl.value_or(QString()), "image_url");
    const int active = InputRules::flag(static_cast<double>(input->active), "active");
    const std::string id = Ids::random();
    // Branches are checked while they are being added. If the second of three has a bad name, the
    // workspace and the first branch have already been written, but the exception skips commit(),
    // so the transaction is what keeps half a workspace from being stored.
    Transaction transaction(m_context.database);
    m_workspaces.add(id, name, image, active, creator);
    // Branches get a fresh id and the new workspace's id, whatever ids the body gave them.
    for (const BranchModelPtr &branch : input->branches)
        m_workspaces.addBranch(branchRow(*branch, Ids::random(), id, "branch name"));
    transaction.commit();
    Reply::json(response, m_workspaces.workspace(id)->toJson(), 201);
}

void WorkspaceRoutes::update(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "WorkspaceUpdate");
    const std::string id = fields.text("id").toStdString();
    const std::string name = InputRules::name(fields.text("name"), "name");
    // The key is "imageUrl" in this body, while the refusal in create() speaks of "image_url".
    const std::string image = InputRules::text(fields.textOr("imageUrl", QString()), "imageUrl");
    // Stays empty when the body has no "active", which lets the store tell "not sent" from an
    // explicit 0.
    std::optional<int> active;
    if (fields.find("active"))
        active = InputRules::flag(static_cast<double>(fields.integer("active")), "active");
    // Has to precede the update and the read after it, whose result is dereferenced for the reply.
    m_workspaces.requireExists(id);
    m_workspaces.update(id, name, image, active);
    Reply::json(response, m_workspaces.workspace(id)->toJson());
}

void WorkspaceRoutes::setSwitch(const httplib::Request &request, httplib::Response &response,
                                const char *column) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "SwitchRequest");
    const std::string id = fields.text("resourceId").toStdString();
    const int value = InputRules::flag(fields.real("active"), "active");
    // Compares the text, not the pointers. Any name other than "verified" selects the activation
    // switch, so a third switch needs a branch of its own here.
    const bool verified = std::string_view(column) == "verified";
    const bool changed = verified ? m_workspaces.setVerified(id, value) : m_workspaces.setActive(id, value);
    // The setter's result doubles as the existence check: false becomes a 404, which is why no
    // lookup comes first.
    if (!changed)
        throw HttpFailure::notFound("No workspace has the id " + id + ".");
    Reply::done(response);
}

void WorkspaceRoutes::branches(const httplib::Request &request, httplib::Response &response) {
    const std::string id = RequestReader::match(request, 1);
    // Lets an unknown workspace be refused, where the query alone could not tell it from one
    // without branches.
    m_workspaces.requireExists(id);
    Reply::json(response, JsonWrite::records(m_workspaces.branchesOf(id)));
}

void WorkspaceRoutes::allBranches(const httplib::Request &request, httplib::Response &response) {
    constexpr int kPageSize = 20;
    const int page = RequestReader::page(request);
    nlohmann::ordered_json content = nlohmann::ordered_json::array();
    // The page size is fixed here, unlike in list(): page 1 skips 20 branches and starts at the
    // 21st.
    for (const std::string &id :
         m_workspaces.branchIds(kPageSize, static_cast<std::int64_t>(page) * kPageSize))
        content.push_back(m_workspaces.branch(id)->toJson());
    Reply::json(response, Reply::page(std::move(content), m_workspaces.branchCount()));
}

void WorkspaceRoutes::createBranch(const httplib::Request &request, httplib::Response &response) {
    const std::string workspaceId = RequestReader::header(request, "WorkSpaceID");
    const BranchModelPtr input = BranchModel::fromJson(RequestReader::jsonObject(request));
    // The header decides where the branch goes. The body may leave its workspace out, but if it
    // names one, the two must be equal.
    if (input->workSpaceId && input->workSpaceId->toStdString() != workspaceId)
        throw HttpFailure::badRequest("The branch names another workspace than the \"WorkSpaceID\" header.");
    m_workspaces.requireExists(workspaceId);
    const std::string id = Ids::random();
    m_workspaces.addBranch(branchRow(*input, id, workspaceId, "name"));
    // The reply is the new id as plain text, not a JSON record.
    Reply::text(response, id, 201);
}

void WorkspaceRoutes::updateBranch(const httplib::Request &request, httplib::Response &response) {
    const BranchModelPtr input = BranchModel::fromJson(RequestReader::jsonObject(request));
    const std::string id = idText(input->id, "id");
    // The row's workspace id is left empty, and a workspace named in the body is not looked at. A
    // false result means that no branch has the id.
    if (!m_workspaces.updateBranch(branchRow(*input, id, std::string(), "name")))
        throw HttpFailure::notFound("No branch has the id " + id + ".");
    Reply::done(response);
}

void WorkspaceRoutes::roles(const httplib::Request &, httplib::Response &response) {
    Reply::json(response, JsonWrite::records(m_workspaces.roles()));
}
