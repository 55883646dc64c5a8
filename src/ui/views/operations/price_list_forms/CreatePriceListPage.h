#pragma once

#include "core/controllers/operations/price_list_forms/CreatePriceListController.h"
#include "records/workspace/WorkspaceModel.h"
#include "ui/views/operations/forms/FormPage.h"

#include <QPointer>
#include <QStringList>

class BranchesSelector;
class FormSaveButton;
class MyTextFormField;

// The new price list form of a workspace (the page's argument, a
// WorkspaceModelPtr): name, service fees and minimum fees, the branches that
// will use the list, cancel and save. It registers its own
// CreatePriceListController and hands it back when destroyed; a successful
// save closes the page with the created PriceListModelPtr.
class CreatePriceListPage : public FormPage {
    Q_OBJECT
public:
    CreatePriceListPage(WorkspaceModelPtr workspace, const PageEntry *page = nullptr,
                        QWidget *parent = nullptr);
    // Reads the workspace from the page's entry.
    explicit CreatePriceListPage(const PageEntry &page, QWidget *parent = nullptr);
    ~CreatePriceListPage() override;

    CreatePriceListController *controller() const { return m_controller; }
    MyTextFormField *field(const QString &name) const;
    BranchesSelector *branchesSelector() const { return m_branches; }
    FormSaveButton *saveControl() const { return m_save; }
    const QStringList &pickedBranchIds() const { return m_pickedIds; }

    // Checks the form; when it passes, creates the list.
    void save();

private:
    void refreshFromController();

    QPointer<CreatePriceListController> m_controller;
    WorkspaceModelPtr m_workspace;
    QStringList m_pickedIds;
    QList<QPair<QString, MyTextFormField *>> m_fields;
    BranchesSelector *m_branches = nullptr;
    FormSaveButton *m_save = nullptr;
};
