#include "core/data/orders/data_sources/ApiEndpoint.h"

QString ApiEndpoint::getAllOrders(int page) {
    return allOrdersPath() + QStringLiteral("?page=") + QString::number(page);
}

QString ApiEndpoint::allAnalysis(int page) {
    return allAnalysisPath() + QStringLiteral("?page=") + QString::number(page);
}
