#pragma once

#include "core/controllers/MyController.h"
#include "core/navigation/PageEntry.h"
#include "core/utils/validators/MyFormValidator.h"
#include "records/price_list/PriceListModel.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class PriceListsRepository;

// The new price list form: a name, the service fees (a fraction from 0 to
// 1) and the minimum fees, and the save, which closes the form's page with
// the created list (a PriceListModelPtr). Refreshes untagged.
class CreatePriceListController : public MyController {
    Q_OBJECT
public:
    static inline const QString nameField = QStringLiteral("price_list_name");
    static inline const QString serviceFeesField = QStringLiteral("service_fees_percent");
    static inline const QString minimumFeesField = QStringLiteral("minimum_fees");
    static inline const QString addedSuffix = QStringLiteral(" is added successfully");

    // `page` is the form's own entry on the page stack; the repository
    // comes from the service registry when none is given.
    explicit CreatePriceListController(const PageEntry *page = nullptr,
                                       std::shared_ptr<PriceListsRepository> repository = nullptr,
                                       QObject *parent = nullptr);
    ~CreatePriceListController() override;

    MyFormValidator *validator() { return &m_validator; }
    bool isLoading() const { return m_isLoading; }

    // Registers the three fields afresh, empty; their labels are the
    // translations of their names.
    void onInit();
    // Sends a new active list, not the main one, of the workspace with the
    // picked branch ids. Ignored while a save runs, so a second press sends
    // nothing.
    QCoro::Task<void> createPriceList(QStringList branchIds, QString workspaceId);

private:
    QString entered(const QString &field, const QString &whenAbsent) const;
    void setLoading(bool loading);

    MyFormValidator m_validator;
    std::shared_ptr<PriceListsRepository> m_repository;
    QPointer<const PageEntry> m_page;
    bool m_isLoading = false;
};
