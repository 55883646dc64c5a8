/*
 * Ties HTTP requests to named recorded answers and keeps those answers as JSON files. One table
 * pairs a method and a path pattern with a name; the lookup hands out pointers into that table,
 * and loading walks the same table to open one file per name. A name is therefore both the key of
 * the loaded hash and the stem of the file name. Saving writes the fields that loading reads, so
 * the two have to change together.
 */
#include "Seeds.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

namespace seeds {

namespace {

// The pattern is anchored at both ends so that a short path does not claim a longer one: without
// the anchors "/api/workspace" would also match "/api/workspace/change-activation".
Route route(const char *method, const char *pattern, const char *name) {
    return Route{method, QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(pattern))),
                 QString::fromLatin1(name)};
}

} // namespace

// The table is built on the first call and lives until the program ends, so pointers to its
// entries stay valid. Order matters where patterns overlap: "/api/admin/workspaces/user" has to
// stand before "/api/admin/workspaces/[^/]+", which matches it too.
const QList<Route> &routes() {
    static const QList<Route> table{
        route("POST", "/auth/login", "login"),
        route("POST", "/otp/send/[^/]+", "otp_send"),
        route("POST", "/otp/verify/[^/]+", "otp_verify"),
        route("PUT", "/api/users", "users_update"),
        route("POST", "/storage/upload_file", "upload_file"),
        route("GET", "/api/admin/workspaces", "workspaces_page"),
        route("GET", "/api/admin/workspaces/user", "platform_user_workspaces"),
        route("GET", "/api/admin/workspaces/[^/]+", "workspace_details"),
        route("GET", "/api/workspace/search", "workspaces_search"),
        route("POST", "/api/workspace", "workspace_create"),
        route("PUT", "/api/workspace", "workspace_update"),
        route("PUT", "/api/admin/workspaces/change-verify", "workspace_verify"),
        route("POST", "/api/workspace/change-activation", "workspace_activation"),
        route("GET", "/api/branches/workspace/[^/]+", "branches_of_workspace"),
        route("GET", "/api/branches/all", "branches_all"),
        route("POST", "/api/branches", "branch_create"),
        route("PUT", "/api/branches", "branch_update"),
        route("GET", "/api/roles", "roles"),
        route("GET", "/api/responsibilities/all-users", "workspace_users"),
        route("POST", "/api/responsibilities/new-user", "workspace_user_invite"),
        route("PUT", "/api/lab-user/access", "workspace_user_access"),
        route("PUT", "/api/responsibilities", "workspace_user_activation"),
        route("GET", "/api/price-list", "price_lists"),
        route("GET", "/api/price-list/[^/]+", "price_list"),
        route("POST", "/api/price-list", "price_list_create"),
        route("PUT", "/api/price-list", "price_list_update"),
        route("GET", "/api/price-list-tests", "prices_page"),
        route("GET", "/api/price-list-tests/[^/]+", "prices_search"),
        route("POST", "/api/price-list-tests", "price_create"),
        route("PUT", "/api/price-list-tests", "price_update"),
        route("GET", "/api/analysis/all", "master_tests_page"),
        route("GET", "/api/analysis/search", "master_tests_search"),
        route("POST", "/api/analysis", "master_test_create"),
        route("PUT", "/api/analysis", "master_test_update"),
        route("GET", "/api/manage/users/all", "platform_users"),
        route("POST", "/api/manage/users", "platform_user_create"),
        route("PUT", "/api/manage/users/update", "platform_user_update"),
        route("PUT", "/api/manage/users/change-status", "platform_user_status"),
        route("GET", "/api/orders", "orders_page"),
        route("POST", "/excel/export", "workbook_export"),
        route("POST", "/excel/import", "workbook_import"),
        route("POST", "/api/admin/orders/export", "orders_export"),
    };
    return table;
}

// Takes the first entry that fits both method and path. The path has to come without its query:
// "/api/orders?page=0" does not match the pattern of "/api/orders".
const Route *routeOf(const QByteArray &method, const QByteArray &path) {
    const QString text = QString::fromUtf8(path);
    for (const Route &route : routes()) {
        if (route.method == method && route.path.match(text).hasMatch())
            return &route;
    }
    return nullptr;
}

// All or nothing: the first file that is absent or unreadable empties the result, so a new route
// needs its seed file before any load succeeds. The error text is set on those failures alone.
QHash<QString, Seed> load(const QString &folder, QString *error) {
    QHash<QString, Seed> loaded;
    for (const Route &route : routes()) {
        QFile file(QDir(folder).filePath(route.name + QStringLiteral(".json")));
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("no seed %1").arg(file.fileName());
            return {};
        }
        const QByteArray text = file.readAll();
        // With exceptions switched off, broken JSON comes back as a discarded value, which is no
        // object either, so one check covers both a syntax error and a list.
        const auto document = nlohmann::json::parse(text.cbegin(), text.cend(), nullptr, false);
        if (!document.is_object()) {
            if (error)
                *error = QStringLiteral("unreadable seed %1").arg(file.fileName());
            return {};
        }
        Seed seed;
        seed.status = document.value("status", 200);
        seed.contentType = QByteArray::fromStdString(document.value("contentType", std::string()));
        // Kept in a local because items() refers to the object it walks. This JSON type sorts its
        // keys, so headers arrive in key order and not in the order of the file.
        const nlohmann::json headers = document.value("headers", nlohmann::json::object());
        for (const auto &[name, value] : headers.items())
            seed.headers.append(
                {QByteArray::fromStdString(name), QByteArray::fromStdString(value.get<std::string>())});
        // The base64 form wins when a file holds both bodies.
        if (document.contains("bodyBase64"))
            seed.body =
                QByteArray::fromBase64(QByteArray::fromStdString(document["bodyBase64"].get<std::string>()));
        else
            seed.body = QByteArray::fromStdString(document.value("body", std::string()));
        loaded.insert(route.name, seed);
    }
    return loaded;
}

bool save(const QString &folder, const QString &name, const Seed &seed) {
    nlohmann::ordered_json document;
    document["status"] = seed.status;
    document["contentType"] = seed.contentType.toStdString();
    // Headers become a map, so of two with the same name the later value is kept.
    nlohmann::ordered_json headers = nlohmann::ordered_json::object();
    for (const auto &[key, value] : seed.headers)
        headers[key.toStdString()] = value.toStdString();
    document["headers"] = headers;
    // Bytes that are not UTF-8 turn into U+FFFD when decoded and come back different: 0xFF returns
    // as EF BF BD. Such a body cannot stand in a JSON string and goes to base64.
    const bool text = seed.body.isEmpty() ||
                      (!seed.body.contains('\0') && QString::fromUtf8(seed.body).toUtf8() == seed.body);
    if (text && !seed.contentType.contains("spreadsheet"))
        document["body"] = seed.body.toStdString();
    else
        document["bodyBase64"] = seed.body.toBase64().toStdString();
    QFile file(QDir(folder).filePath(name + QStringLiteral(".json")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QByteArray::fromStdString(document.dump(1)) + '\n');
    return true;
}

} // namespace seeds
