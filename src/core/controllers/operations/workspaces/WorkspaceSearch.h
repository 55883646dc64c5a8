#pragma once

#include "records/workspace/WorkspaceModel.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class SetupWorkspaceRepository;

// The search of workspaces by text that the workspaces list and the
// responsibilities picker share. It holds the last answer and the two flags
// that choose what their search section shows:
//   searching() && loading()            -> a table skeleton
//   searching() && results().isEmpty()  -> the "no workspace with this name" placeholder
//   searching()                         -> the table of results()
//   otherwise                           -> the owner's own (paged) table
// A screen controller owns one as a child and refreshes its page on
// changed(). Widget-free; a failed search goes to the error snack bar.
class WorkspaceSearch : public QObject {
    Q_OBJECT
public:
    // The repository comes from the service registry when none is given.
    explicit WorkspaceSearch(std::shared_ptr<SetupWorkspaceRepository> repository = nullptr,
                             QObject *parent = nullptr);

    // The answer of the last search that finished (kept while searching is off).
    const QList<WorkspaceModelPtr> &results() const { return m_results; }
    // A non-empty text was searched last: the search section replaces the owner's table.
    bool searching() const { return m_searching; }
    // A search request runs.
    bool loading() const { return m_loading; }

    // A non-empty text turns searching on and asks the server; its answer
    // replaces the results. Only the latest text's answer counts: an older
    // one that arrives later is dropped. An empty text turns searching off
    // without a request (the results stay in memory).
    QCoro::Task<void> search(QString text);
    // Forgets the results (a row opened from them, the search field cleared).
    void clearResults();

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<SetupWorkspaceRepository> m_repository;
    QList<WorkspaceModelPtr> m_results;
    bool m_searching = false;
    bool m_loading = false;
    // Numbers the searches, so a late answer of an older one is dropped.
    quint64 m_generation = 0;
};
