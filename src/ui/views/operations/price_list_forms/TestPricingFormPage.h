#pragma once

#include "core/controllers/operations/price_list_forms/TestPricingController.h"
#include "ui/views/operations/forms/FormPage.h"

#include <QPointer>

#include <functional>
#include <optional>

class FormSaveButton;
class MyTextFormField;

// What the add and edit test price forms share: their TestPricingController
// (registered when the page is built, handed back when it is destroyed), the
// five labelled inputs with the cancel and save row, and the header whose
// trail leads back through the price list's pages (a back button stands in
// for it on extra small windows). The save button shows a small spinner
// before its label while a save runs and stays pressable: the controller
// ignores a press while its save is on the wire.
class TestPricingFormPage : public FormPage {
    Q_OBJECT
public:
    ~TestPricingFormPage() override;

    TestPricingController *controller() const { return m_controller; }
    MyTextFormField *field(const QString &name) const;
    FormSaveButton *saveControl() const { return m_save; }

    // Checks the form; when it passes, starts the page's save.
    void save();

protected:
    TestPricingFormPage(std::optional<QString> priceListId, const PageEntry *page, QWidget *parent);

    // The inputs in order, then cancel (closes the page unless `onCancel`
    // is given) and save.
    QWidget *buildFields(std::function<void()> onCancel = {});
    // The trail: workspaces, manage workspace, price list details (the last
    // two go back one page), then the page's title.
    static QList<Crumb> crumbsFor(const QString &titleKey);
    virtual void startSave() = 0;
    // After every refresh of the controller: texts in the current language,
    // the save button's state.
    virtual void refreshFromController(const QStringList &tags);

    QPointer<TestPricingController> m_controller;

private:
    QList<QPair<QString, MyTextFormField *>> m_fields;
    FormSaveButton *m_save = nullptr;
};
