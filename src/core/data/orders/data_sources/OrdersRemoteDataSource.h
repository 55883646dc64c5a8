#pragma once

#include "records/order/TarvexOrderModel.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class TarvexProHttpModule;

// The orders of one workspace, page by page. Made fresh for every caller;
// holds no state of its own.
class OrdersRemoteDataSource : public std::enable_shared_from_this<OrdersRemoteDataSource> {
public:
    explicit OrdersRemoteDataSource(std::shared_ptr<TarvexProHttpModule> module);

    // Pages are numbered from 0 and their size is the server's choice; an
    // empty page means there are no more orders. One order that does not
    // read fails the whole page.
    QCoro::Task<QList<TarvexOrderModel>> getOrders(int page, QString workspaceId);

private:
    std::shared_ptr<TarvexProHttpModule> m_module;
};
