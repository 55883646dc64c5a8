#pragma once

#include "core/controllers/MyController.h"
#include "workbook/PriceListComparison.h"
#include "workbook/WorkbookError.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class CancelToken;
class ExcelHelper;

// Works out what importing an edited price list workbook would change,
// before anything is sent: it fetches a fresh export of the list (the same
// request as a download, saved into a private temporary folder that goes
// away with the preview), then reads both workbooks and compares them on a
// worker thread, so the interface never waits on the reading. The picked
// file is only read, never changed.
class ImportPreviewController : public MyController {
    Q_OBJECT
public:
    enum class State { loading, ready, exportFailed, workbookRefused };

    // Why the picked workbook cannot be previewed at all.
    struct Refusal {
        WorkbookError::Kind kind = WorkbookError::Kind::unreadable;
        // The required column that is missing and the sheet read, for
        // missingColumn.
        QString column;
        QString sheet;
        // The reader's own words.
        QString message;
    };

    // The helper comes from the service registry when none is given.
    ImportPreviewController(QString priceListId, QString workbookPath,
                            std::shared_ptr<ExcelHelper> excelHelper = nullptr, QObject *parent = nullptr);
    ~ImportPreviewController() override;

    State state() const { return m_state; }
    const QString &workbookPath() const { return m_workbookPath; }
    // Set in the ready state.
    const std::shared_ptr<const PriceListComparison> &comparison() const { return m_comparison; }
    // Set in the workbookRefused state.
    const std::optional<Refusal> &refusal() const { return m_refusal; }
    // The failure's message in the exportFailed state.
    const QString &exportFailure() const { return m_exportFailure; }

    // Fetches the export and compares (again, after a failure).
    QCoro::Task<void> load();

private:
    void setState(State state);

    QString m_priceListId;
    QString m_workbookPath;
    std::shared_ptr<ExcelHelper> m_excelHelper;
    std::shared_ptr<CancelToken> m_cancelToken;
    State m_state = State::loading;
    std::shared_ptr<const PriceListComparison> m_comparison;
    std::optional<Refusal> m_refusal;
    QString m_exportFailure;
};
