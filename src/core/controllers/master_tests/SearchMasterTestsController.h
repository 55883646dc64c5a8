#pragma once

#include "core/controllers/MyController.h"
#include "records/master_test/MasterTestModel.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class MasterTestRepository;

// The search of the master tests catalogue behind SearchTestsField and
// SearchedTestsTable: whether a search is on, whether its answer is on its
// way, and the tests found. Refresh tag: `listTag` (the result table).
class SearchMasterTestsController : public MyController {
    Q_OBJECT
public:
    static inline const QString listTag = QStringLiteral("tests_list");

    // The repository comes from the service registry when none is given.
    explicit SearchMasterTestsController(std::shared_ptr<MasterTestRepository> repository = nullptr,
                                         QObject *parent = nullptr);
    ~SearchMasterTestsController() override;

    bool isSearching() const { return m_isSearching; }
    bool isLoading() const { return m_isLoading; }
    const QList<MasterTestModel> &searchedTests() const { return m_searchedTests; }

    // The empty text ends the search without a request. The text is sent as
    // typed ("%", "_" and any script are matched literally by the server).
    // Only the answer to the latest search is shown.
    QCoro::Task<void> searchForTests(QString text);
    // Forgets the results (the field's clear button).
    void clearResults();

private:
    // Not a coroutine: braced lists inside coroutines stop GCC 12.
    void refreshTag(const QString &tag) { refresh(QStringList{tag}); }
    std::shared_ptr<MasterTestRepository> m_repository;
    bool m_isSearching = false;
    bool m_isLoading = false;
    QList<MasterTestModel> m_searchedTests;
    int m_searchCount = 0;
};
