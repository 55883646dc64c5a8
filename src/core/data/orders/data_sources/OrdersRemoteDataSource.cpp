#include "core/data/orders/data_sources/OrdersRemoteDataSource.h"

#include "core/config/http_modules/TarvexProHttpModule.h"
#include "core/data/orders/data_sources/ApiEndpoint.h"
#include "core/network/http/RequestScope.h"
#include "records/JsonRead.h"

OrdersRemoteDataSource::OrdersRemoteDataSource(std::shared_ptr<TarvexProHttpModule> module)
    : m_module(RequestScope::bind(std::move(module))) {}

QCoro::Task<QList<TarvexOrderModel>> OrdersRemoteDataSource::getOrders(int page, QString workspaceId) {
    const auto self = shared_from_this();
    HttpHeaders headers;
    headers.set("WorkSpaceID", workspaceId.toUtf8());
    const nlohmann::json answer = co_await m_module->get(ApiEndpoint::allOrdersPath(), headers,
                                                         ApiEndpoint::allOrdersQuery(page), Expect::list);
    QList<TarvexOrderModel> orders = JsonRead::recordList<TarvexOrderModel>(answer, "TarvexOrderModel");
    co_return orders;
}
