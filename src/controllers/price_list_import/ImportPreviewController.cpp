/*
 * Compares an edited price-list workbook with a fresh export of the same list and keeps the result
 * for a view. load() fetches the export into a temporary folder, has a pool thread read and
 * compare both sheets, and turns the returned Outcome into ready, workbookRefused or exportFailed.
 * A cancel token marks the current run: a newer load() or the destructor cancels it, and a run
 * that finds its token cancelled after an await leaves without touching the members.
 */
#include "controllers/price_list_import/ImportPreviewController.h"

#include "config/di/ServiceLocator.h"
#include "config/helpers/ExcelHelper.h"
#include "core/failures/Result.h"
#include "core/network/http/CancelToken.h"

#include <QDir>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QTemporaryDir>
#include <QThreadPool>

#include <QCoroFuture>

namespace {

// Goes through UTF-16 so that letters outside the local code page survive on Windows, where a
// narrow string would be read in that code page.
std::filesystem::path fsPath(const QString &path) {
    return std::filesystem::path(path.toStdU16String());
}

// Takes its arguments by value because they must live in the coroutine frame across the await. The
// NoParams gives toResult() a value to wrap.
QCoro::Task<NoParams> fetchExport(std::shared_ptr<ExcelHelper> helper, QString path, QString listId,
                                  std::shared_ptr<CancelToken> token) {
    co_await helper->exportExcelFileTo(std::move(path), ExcelFileType::PriceList, std::move(listId),
                                       std::move(token));
    co_return NoParams();
}

// The reading on the worker thread; any error becomes a refusal, so that the
// awaiting side always gets an answer.
ImportPreviewController::Outcome analyseCaught(const QString &workbook, const QString &exportPath,
                                               const QString &listId) {
    try {
        return ImportPreviewController::analyse(workbook, exportPath, listId);
    } catch (const std::exception &error) {
        ImportPreviewController::Outcome outcome;
        // Reached by errors that analyse() does not turn into an outcome itself, such as
        // std::bad_alloc. No column is to blame, so that text stays empty.
        outcome.refusal = ImportPreviewController::Refusal{WorkbookError::Kind::unreadable, QString(),
                                                           QString::fromLocal8Bit(error.what())};
        return outcome;
    }
}

} // namespace

// A null excelHelper is replaced by the registry's, which must then be registered already or get()
// throws. Nothing is loaded until load() is called.
ImportPreviewController::ImportPreviewController(QString priceListId, QString workbookPath,
                                                 std::shared_ptr<ExcelHelper> excelHelper, QObject *parent)
    : MyController(parent)
    , m_priceListId(std::move(priceListId))
    , m_workbookPath(std::move(workbookPath))
    , m_excelHelper(excelHelper ? std::move(excelHelper) : serviceLocator().get<ExcelHelper>()) {}

ImportPreviewController::~ImportPreviewController() {
    // A preview closed while the export runs stops the transfer.
    if (m_cancelToken)
        m_cancelToken->cancel();
}

// Callers set the fields that belong to the new state first, because the refresh may make a view
// read them at once.
void ImportPreviewController::setState(State state) {
    m_state = state;
    refresh();
}

// Uses no member, so it can run on a worker thread. An outcome it returns carries exactly one of
// refusal, exportUnreadable and comparison.
ImportPreviewController::Outcome ImportPreviewController::analyse(const QString &workbookPath,
                                                                  const QString &exportPath,
                                                                  const QString &priceListId) {
    Outcome outcome;
    const std::string listId = priceListId.toStdString();
    PriceListSheet::Sheet edited;
    try {
        // The edited workbook is read first: if both files are unreadable, the user hears about
        // their own.
        edited = PriceListSheet::read(fsPath(workbookPath), listId);
    } catch (const WorkbookError &error) {
        outcome.refusal = Refusal{error.kind(), QString::fromStdString(error.column()),
                                  QString::fromStdString(error.what())};
        return outcome;
    }
    PriceListSheet::Sheet current;
    try {
        current = PriceListSheet::read(fsPath(exportPath), listId);
    } catch (const WorkbookError &error) {
        outcome.exportUnreadable = QString::fromStdString(error.what());
        return outcome;
    }
    // The order of the arguments matters: the exported sheet is the base and the edited one holds
    // the changes.
    outcome.comparison =
        std::make_shared<const PriceListComparison>(PriceListComparison::compare(current, edited));
    return outcome;
}

QCoro::Task<void> ImportPreviewController::load() {
    // The controller may be deleted during an await, so what the run needs later is copied into
    // locals, and self tells whether members may still be used.
    QPointer<ImportPreviewController> self(this);
    const auto helper = m_excelHelper;
    const QString listId = m_priceListId;
    const QString workbook = m_workbookPath;
    // With two overlapping calls, the second cancels the first one's token here, so the first
    // returns at its next check and cannot overwrite the second's state.
    if (m_cancelToken)
        m_cancelToken->cancel();
    auto token = std::make_shared<CancelToken>();
    m_cancelToken = token;
    // Cleared before the loading refresh, so that no result of an earlier run is shown with it.
    m_comparison.reset();
    m_refusal.reset();
    m_exportFailure.clear();
    setState(State::loading);

    // The export lives in a folder of this run alone, removed when the run ends.
    const auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid()) {
        m_exportFailure = folder->errorString();
        setState(State::exportFailed);
        co_return;
    }
    const QString exportPath = folder->filePath(QStringLiteral("current.xlsx"));
    const Result<NoParams> fetched = co_await toResult(fetchExport(helper, exportPath, listId, token));
    // Checked before the failure, because a cancelled transfer may itself come back as one and
    // must not show exportFailed. The token is a local share, readable even when the controller is
    // gone.
    if (!self || token->isCancelled())
        co_return;
    if (fetched.isFailure()) {
        m_exportFailure = fetched.failure().message;
        setState(State::exportFailed);
        co_return;
    }

    // QPromise can only be moved; the shared pointer gives the lambda something it can copy.
    auto promise = std::make_shared<QPromise<Outcome>>();
    QFuture<Outcome> worker = promise->future();
    promise->start();
    // Captures values only, never the controller. Cancelling does not stop this work; its outcome
    // is dropped after the await. The folder stays in the suspended frame, so the export still
    // exists while it is read.
    QThreadPool::globalInstance()->start([promise, workbook, exportPath, listId] {
        promise->addResult(analyseCaught(workbook, exportPath, listId));
        promise->finish();
    });
    const Outcome outcome = co_await worker;
    if (!self || token->isCancelled())
        co_return;
    if (outcome.refusal) {
        m_refusal = outcome.refusal;
        setState(State::workbookRefused);
    } else if (outcome.exportUnreadable) {
        m_exportFailure = *outcome.exportUnreadable;
        setState(State::exportFailed);
    } else {
        m_comparison = outcome.comparison;
        setState(State::ready);
    }
}
