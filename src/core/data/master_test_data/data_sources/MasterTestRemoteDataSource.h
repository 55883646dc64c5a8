#pragma once

#include "core/failures/NoParams.h"
#include "records/master_test/MasterTestModel.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class HttpModule;

// One page of the catalogue and the count of all its tests.
using MasterTestsPage = std::pair<QList<MasterTestModel>, qint64>;

// The platform's catalogue of master tests (the server's "analyses"). Every
// call sends one request; errors reach the caller as exceptions.
class MasterTestRemoteDataSource : public std::enable_shared_from_this<MasterTestRemoteDataSource> {
public:
    explicit MasterTestRemoteDataSource(std::shared_ptr<HttpModule> httpModule);

    // Pages are numbered from 0.
    QCoro::Task<MasterTestsPage> getTests(int page);
    QCoro::Task<QList<MasterTestModel>> searchForTests(QString query);
    QCoro::Task<NoParams> createMasterTest(QString name);
    // Sends the record's id, active value and name as they are: the caller
    // sets the new active value first.
    QCoro::Task<NoParams> changeTextActivationValue(MasterTestModel model);

private:
    std::shared_ptr<HttpModule> m_httpModule;
};
