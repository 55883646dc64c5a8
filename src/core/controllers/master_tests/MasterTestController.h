#pragma once

#include "core/controllers/MyController.h"
#include "records/master_test/MasterTestModel.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class FilePickerHelper;
class MasterTestRepository;

// The state of the master tests list: the tests loaded so far, page after
// page, the server's total, whether the table area shows search results, and
// the switches and import in flight.
//
// Refresh tags: `listTag` (the table area), `activeTag` (every row's
// switch), `importTag` (the import button).
class MasterTestController : public MyController {
    Q_OBJECT
public:
    static inline const QString listTag = QStringLiteral("tests_list");
    static inline const QString activeTag = QStringLiteral("change_active");
    static inline const QString importTag = QStringLiteral("import");
    static inline const QString updatedMessage = QStringLiteral("Updated successfully");
    static inline const QString importedMessage = QStringLiteral("Imported Successfully");

    // Absent services come from the service registry.
    explicit MasterTestController(std::shared_ptr<MasterTestRepository> repository = nullptr,
                                  std::shared_ptr<FilePickerHelper> filePicker = nullptr,
                                  QObject *parent = nullptr);
    ~MasterTestController() override;

    const QList<MasterTestModelPtr> &tests() const { return m_tests; }
    bool isLoading() const { return m_isLoading; }
    // The next server page to ask for.
    int page() const { return m_page; }
    qint64 totalElements() const { return m_totalElements; }
    bool isSearching() const { return m_isSearching; }
    bool isImporting() const { return m_isImporting; }
    // A switch whose change the server has not answered yet.
    bool isSwitching(const MasterTestModelPtr &test) const;

    // Loads the first page.
    QCoro::Task<void> onInit();
    // Appends the next server page; a page with no tests leaves the page
    // number as it is, so the next call asks again.
    QCoro::Task<void> getTests();
    // Empties the list and loads it again from page 0.
    QCoro::Task<void> reload();
    void onSearchingTests(const QString &text);
    // Flips the test's activation at once and sends it; a refused change
    // puts the old value back.
    QCoro::Task<void> changeTextActivationValue(MasterTestModelPtr test);
    // Uploads the workbook; on success the list loads again from page 0.
    QCoro::Task<void> importExcelFile(QString filePath);
    // Asks for a workbook and imports it; a dismissed picker does nothing.
    QCoro::Task<void> pickAndImportExcelFile();

private:
    // Not a coroutine: braced lists inside coroutines stop GCC 12.
    void refreshTag(const QString &tag) { refresh(QStringList{tag}); }
    std::shared_ptr<MasterTestRepository> m_repository;
    std::shared_ptr<FilePickerHelper> m_filePicker;
    QList<MasterTestModelPtr> m_tests;
    bool m_isLoading = false;
    int m_page = 0;
    qint64 m_totalElements = 0;
    bool m_isSearching = false;
    bool m_isImporting = false;
    QSet<MasterTestModel *> m_switching;
    // Counts reloads, so that a page asked before one is not appended after it.
    int m_listGeneration = 0;
};
