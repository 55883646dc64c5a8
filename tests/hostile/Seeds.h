#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>

// A real answer of the platform server or the asset service, recorded from
// txp-server with its demo data.
struct Seed {
    int status = 200;
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    bool isJson() const { return contentType.startsWith("application/json"); }
};

// The requests the repositories send, by method and path pattern; each
// names the file of its seed.
struct Route {
    QByteArray method;
    QRegularExpression path;
    QString name;
};

namespace seeds {

const QList<Route> &routes();
// The route a request goes to, or nullptr.
const Route *routeOf(const QByteArray &method, const QByteArray &path);

// The seed files of a folder, by route name. A seed file is JSON: "status",
// "contentType", "headers" (a map) and "body" (text) or "bodyBase64".
QHash<QString, Seed> load(const QString &folder, QString *error = nullptr);
bool save(const QString &folder, const QString &name, const Seed &seed);

} // namespace seeds
