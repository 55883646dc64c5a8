#pragma once

#include "core/failures/Result.h"
#include "records/order/TarvexOrderModel.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class OrdersRemoteDataSource;

// The orders of one workspace as a result: a Failure with the error's text
// or the page of orders. Made fresh for every caller; holds no state.
class OrdersRepository : public std::enable_shared_from_this<OrdersRepository> {
public:
    explicit OrdersRepository(std::shared_ptr<OrdersRemoteDataSource> remoteDataSource);

    QCoro::Task<Result<QList<TarvexOrderModel>>> getOrders(int page, QString workspaceId);

private:
    std::shared_ptr<OrdersRemoteDataSource> m_remoteDataSource;
};
