#include "core/data/orders/repositories/OrdersRepository.h"

#include "core/data/orders/data_sources/OrdersRemoteDataSource.h"

OrdersRepository::OrdersRepository(std::shared_ptr<OrdersRemoteDataSource> remoteDataSource)
    : m_remoteDataSource(std::move(remoteDataSource)) {}

QCoro::Task<Result<QList<TarvexOrderModel>>> OrdersRepository::getOrders(int page, QString workspaceId) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getOrders(page, workspaceId));
}
