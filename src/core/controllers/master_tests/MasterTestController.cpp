/*
 * Loads the master tests page by page and carries out switches and imports on them. getTests
 * appends one page at a time, while reload starts over and makes a page still on its way stale
 * through the generation counter. Each action sets its in-flight mark and refreshes its tag before
 * the wait, then clears the mark and refreshes again after the answer.
 */
#include "core/controllers/master_tests/MasterTestController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/FilePickerHelper.h"
#include "core/data/master_test_data/repositories/MasterTestRepository.h"
#include "core/services/SnackBarService.h"

#include <QPointer>

namespace {
QStringList workbookExtensions() {
    return {QStringLiteral("xlsx")};
}
} // namespace

MasterTestController::MasterTestController(std::shared_ptr<MasterTestRepository> repository,
                                           std::shared_ptr<FilePickerHelper> filePicker, QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository)))
    , m_filePicker(std::move(filePicker)) {}

MasterTestController::~MasterTestController() = default;

bool MasterTestController::isSwitching(const MasterTestModelPtr &test) const {
    // Compares by address, so a copy of the same test loaded again by a reload does not count as
    // switching.
    return test && m_switching.contains(test.get());
}

QCoro::Task<void> MasterTestController::onInit() {
    return getTests();
}

QCoro::Task<void> MasterTestController::getTests() {
    // The table asks again while a page is on its way: one request serves both.
    if (m_isLoading)
        co_return;
    QPointer<MasterTestController> self(this);
    const auto repository = m_repository;
    const int generation = m_listGeneration;
    m_isLoading = true;
    refreshTag(listTag);

    const auto result = co_await repository->getTests(m_page);
    // A stale answer must also leave m_isLoading alone, since the flag now belongs to the request
    // that reload started. If generation 0 is asked and reload makes it 1, the old page is dropped
    // here.
    if (!self || generation != m_listGeneration)
        co_return; // the page closed, or the list started over meanwhile
    if (result.isValue()) {
        const auto &[tests, total] = result.value();
        for (const MasterTestModel &test : tests)
            m_tests.append(std::make_shared<MasterTestModel>(test));
        m_totalElements = total;
        if (!tests.isEmpty())
            ++m_page;
    } else {
        SnackBarService::showError(result.failure().message);
    }
    m_isLoading = false;
    refreshTag(listTag);
}

QCoro::Task<void> MasterTestController::reload() {
    ++m_listGeneration;
    m_tests.clear();
    m_page = 0;
    // Lowered so that getTests does not turn this call away while an older page is still on its
    // way.
    m_isLoading = false;
    return getTests();
}

void MasterTestController::onSearchingTests(const QString &text) {
    m_isSearching = !text.isEmpty();
    refreshTag(listTag);
}

QCoro::Task<void> MasterTestController::changeTextActivationValue(MasterTestModelPtr test) {
    if (!test || m_switching.contains(test.get()))
        co_return;
    QPointer<MasterTestController> self(this);
    const auto repository = m_repository;
    const double oldValue = test->active;
    // Any value other than 1 counts as off and becomes 1. The exact old value is kept, so a
    // refusal restores it unchanged.
    test->active = oldValue == 1 ? 0 : 1;
    // The raw pointer stays valid through a reload that clears the list, because this coroutine's
    // own shared pointer keeps the test alive until the mark is removed.
    m_switching.insert(test.get());
    refreshTag(activeTag);

    const auto result = co_await repository->changeTextActivationValue(*test);
    if (!self)
        co_return;
    m_switching.remove(test.get());
    if (result.isValue()) {
        SnackBarService::showSuccess(updatedMessage);
    } else {
        test->active = oldValue;
        SnackBarService::showError(result.failure().message);
    }
    refreshTag(activeTag);
}

QCoro::Task<void> MasterTestController::importExcelFile(QString filePath) {
    QPointer<MasterTestController> self(this);
    const auto repository = m_repository;
    m_isImporting = true;
    refreshTag(importTag);

    const auto result = co_await repository->importPriceListExcelFile(filePath);
    if (!self)
        co_return;
    m_isImporting = false;
    refreshTag(importTag);
    if (!result.isValue()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    SnackBarService::showSuccess(importedMessage);
    // Awaited, so the import task completes only after the first page has been asked for and
    // answered.
    co_await reload();
}

QCoro::Task<void> MasterTestController::pickAndImportExcelFile() {
    QPointer<MasterTestController> self(this);
    // Looked up when needed rather than in the constructor, so the list can work without a
    // registered picker until an import is asked for.
    const auto picker = m_filePicker ? m_filePicker : serviceLocator().get<FilePickerHelper>();
    const auto picked = co_await picker->pickFile(workbookExtensions());
    if (!self || !picked)
        co_return;
    co_await importExcelFile(picked->file.absoluteFilePath());
}
