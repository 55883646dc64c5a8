#include "core/controllers/price_list_import/ImportPreviewController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/ExcelHelper.h"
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

std::filesystem::path fsPath(const QString &path) {
    return std::filesystem::path(path.toStdU16String());
}

QCoro::Task<NoParams> fetchExport(std::shared_ptr<ExcelHelper> helper, QString path, QString listId,
                                  std::shared_ptr<CancelToken> token) {
    std::optional<QString> productId = std::move(listId);
    co_await helper->exportExcelFileTo(std::move(path), ExcelFileType::PriceList, std::move(productId),
                                       std::move(token));
    co_return NoParams();
}

// Runs `work` on Qt's thread pool; the future gives its value.
template <class T, class Work> QFuture<T> onWorker(Work work) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

ImportPreviewController::Refusal refusalOf(const WorkbookError &error) {
    return ImportPreviewController::Refusal{error.kind(), QString::fromStdString(error.column()),
                                            QString::fromStdString(error.sheet()),
                                            QString::fromStdString(error.what())};
}

// A workbook read on a worker thread, the picked one or the export: its
// sheet, or why it cannot be read (any error, so that the awaiting side
// always gets an answer).
struct SheetRead {
    std::shared_ptr<const PriceListSheet::Sheet> sheet;
    std::optional<ImportPreviewController::Refusal> refusal;
};

SheetRead readSheet(const QString &workbook, const QString &listId) {
    SheetRead read;
    try {
        read.sheet = std::make_shared<const PriceListSheet::Sheet>(
            PriceListSheet::read(fsPath(workbook), listId.toStdString()));
    } catch (const WorkbookError &error) {
        read.refusal = refusalOf(error);
    } catch (const std::exception &error) {
        read.refusal = ImportPreviewController::Refusal{WorkbookError::Kind::unreadable, QString(), QString(),
                                                        QString::fromLocal8Bit(error.what())};
    }
    return read;
}

using Comparison = std::shared_ptr<const PriceListComparison>;

} // namespace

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

void ImportPreviewController::setState(State state) {
    m_state = state;
    refresh();
}

QCoro::Task<void> ImportPreviewController::load() {
    QPointer<ImportPreviewController> self(this);
    const auto helper = m_excelHelper;
    const QString listId = m_priceListId;
    const QString workbook = m_workbookPath;
    if (m_cancelToken)
        m_cancelToken->cancel();
    auto token = std::make_shared<CancelToken>();
    m_cancelToken = token;
    m_comparison.reset();
    m_refusal.reset();
    m_exportFailure.clear();
    setState(State::loading);

    // The picked workbook is read while the export is on its way.
    QFuture<SheetRead> picked =
        onWorker<SheetRead>([workbook, listId] { return readSheet(workbook, listId); });

    // The export lives in a folder of this run alone, removed when the run ends.
    const auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid()) {
        m_exportFailure = folder->errorString();
        setState(State::exportFailed);
        co_return;
    }
    const QString exportPath = folder->filePath(QStringLiteral("current.xlsx"));
    const Result<NoParams> fetched = co_await toResult(fetchExport(helper, exportPath, listId, token));
    // Gone or cancelled: stop now, so that the export's folder goes at once.
    // The picked workbook's read ends on its worker and its result is dropped.
    if (!self || token->isCancelled())
        co_return;
    // The export is read as soon as it is here, while the picked workbook
    // may still be read on another worker.
    QFuture<SheetRead> current;
    if (!fetched.isFailure())
        current = onWorker<SheetRead>([exportPath, listId] { return readSheet(exportPath, listId); });
    SheetRead pickedRead = co_await picked;
    // A future keeps a copy of its result: dropped, so that it holds no sheet.
    picked = QFuture<SheetRead>();
    if (!self || token->isCancelled())
        co_return;
    if (pickedRead.refusal) {
        m_refusal = pickedRead.refusal;
        setState(State::workbookRefused);
        co_return;
    }
    if (fetched.isFailure()) {
        m_exportFailure = fetched.failure().message;
        setState(State::exportFailed);
        co_return;
    }
    SheetRead exportRead = co_await current;
    current = QFuture<SheetRead>();
    if (!self || token->isCancelled())
        co_return;
    if (exportRead.refusal) {
        m_exportFailure = exportRead.refusal->message;
        setState(State::exportFailed);
        co_return;
    }

    // The worker takes the only references to both sheets and frees their
    // hundreds of thousands of rows before it hands the result over: not on
    // the interface thread, nor while that thread builds the view. Named
    // first: GCC 12 frees a lambda made inside a co_await operand twice.
    auto compare = [exported = std::move(exportRead.sheet), edited = std::move(pickedRead.sheet)]() mutable {
        auto comparison =
            std::make_shared<const PriceListComparison>(PriceListComparison::compare(*exported, *edited));
        exported.reset();
        edited.reset();
        return comparison;
    };
    QFuture<Comparison> compared = onWorker<Comparison>(std::move(compare));
    const Comparison comparison = co_await compared;
    if (!self || token->isCancelled())
        co_return;
    m_comparison = comparison;
    setState(State::ready);
}
