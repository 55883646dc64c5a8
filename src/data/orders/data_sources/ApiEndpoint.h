#pragma once

#include "core/network/http/HttpTypes.h"

#include <QString>

// Addresses of the platform server's order requests.
class ApiEndpoint {
public:
    // "/api/orders?page=" and the page number in decimal.
    static QString getAllOrders(int page);

    // The same address as the HTTP module takes it: the path, and the page as
    // a query parameter (sent percent-encoded by the client).
    static QString allOrdersPath() { return QStringLiteral("/api/orders"); }
    static QueryParams allOrdersQuery(int page) { return {{QStringLiteral("page"), QString::number(page)}}; }
};
