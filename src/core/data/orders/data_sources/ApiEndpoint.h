#pragma once

#include "core/network/http/HttpTypes.h"

#include <QString>

// Addresses of platform server requests that several features share.
class ApiEndpoint {
public:
    // "/api/orders?page=" and the page number in decimal.
    static QString getAllOrders(int page);

    // The same address as the HTTP module takes it: the path, and the page as
    // a query parameter (sent percent-encoded by the client).
    static QString allOrdersPath() { return QStringLiteral("/api/orders"); }
    static QueryParams allOrdersQuery(int page) { return pageQuery(page); }

    // "/api/analysis/all?page=" and the page number: the master tests catalogue.
    static QString allAnalysis(int page);
    static QString allAnalysisPath() { return QStringLiteral("/api/analysis/all"); }
    static QueryParams allAnalysisQuery(int page) { return pageQuery(page); }

private:
    static QueryParams pageQuery(int page) { return {{QStringLiteral("page"), QString::number(page)}}; }
};
