/*
 * Builds the form for a new workspace and passes its contents to a controller that creates it. The
 * picture and its extension are kept in the page itself, filled by the picker's callback, while
 * the name goes through the controller's validator. Saving hands both picture values to the
 * controller, whose refreshed signal then updates the labels and the spinner through
 * refreshFromController.
 */
#include "ui/views/operations/forms/AddWorkSpacePage.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/forms/CreateWorkspaceController.h"
#include "core/services/Translator.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/inputs/HintLineEdit.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/forms/FormPageMetrics.h"
#include "ui/views/operations/forms/FormSaveButton.h"
#include "ui/views/operations/forms/WorkspaceImagePicker.h"

#include <QVBoxLayout>

namespace {

const QString titleKey = QStringLiteral("createWorkspace");
const QString nameLabelKey = QStringLiteral("workspace_name");

} // namespace

AddWorkSpacePage::AddWorkSpacePage(const PageEntry *page, QWidget *parent)
    : FormPage(page, parent)
    , m_controller(ControllerRegistry::instance().replace<CreateWorkspaceController>(page)) {
    setObjectName(QStringLiteral("AddWorkSpacePage"));
    // Runs before the form and the name field receive the validator; keep that order.
    m_controller->validator()->reInitializeForm();
    auto *form = new MyForm(m_controller->validator());
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins({});
    column->setSpacing(0);

    // The callback gives the extension first and the file second. Both are strings, so swapping
    // them would still compile. Until a picture is picked, m_image is empty and m_extension keeps
    // its default "jpg".
    m_imagePicker = new WorkspaceImagePicker([this](const QString &extension, const QString &file) {
        m_image = file;
        m_extension = extension;
    });
    column->addWidget(m_imagePicker);
    column->addWidget(MySpacing::height(FormPageMetrics::fieldGap));
    column->addWidget(fieldLabel(nameLabelKey));
    column->addWidget(MySpacing::height(FormPageMetrics::labelGap));
    m_nameField =
        new MyTextFormField(m_controller->validator(), CreateWorkspaceController::nameField, QString());
    m_nameField->setKeyboard(MyTextFormField::Keyboard::name);
    if (auto *edit = dynamic_cast<HintLineEdit *>(m_nameField->lineEdit()))
        edit->setHint(QStringLiteral("eg: workspace.."));
    m_nameField->setOnSubmitted([this] { save(); });
    column->addWidget(m_nameField);
    column->addWidget(MySpacing::height(FormPageMetrics::buttonsGap));
    m_save = new FormSaveButton(FormSaveButton::Spinner::replacesButton, FormPageMetrics::largeSpinner,
                                [this] { save(); });
    column->addWidget(buttonRow(m_save));

    // The "operations" crumb has no route, so it is no link. One key serves as both the title and
    // the last crumb.
    build(form, fields, titleKey,
          {{QStringLiteral("operations"), {}, false, false}, {titleKey, {}, true, false}});
    connect(m_controller, &MyController::refreshed, this, &AddWorkSpacePage::refreshFromController);
    // Sets the save label and the field's accessible name, which the code above leaves out. It
    // needs m_nameField and m_save to exist, so it comes last.
    refreshFromController();
}

AddWorkSpacePage::~AddWorkSpacePage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// Enter in the name field and the save button both end here, so the saving check keeps a second
// press from creating the workspace twice.
void AddWorkSpacePage::save() {
    auto *controller = m_controller.data();
    if (!controller || controller->saving() || !form()->validate())
        return;
    startDetached(controller->createWorkspace(m_image, m_extension), QStringLiteral("Creating a workspace"));
}

void AddWorkSpacePage::refreshFromController() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    // The picker translates its own texts, and needs to do so only when retranslate() reports a
    // changed language.
    if (retranslate())
        m_imagePicker->retranslate();
    m_nameField->lineEdit()->setAccessibleName(Translator::translate(nameLabelKey));
    m_save->setLabel(Translator::translate(QStringLiteral("save")));
    m_save->setSaving(controller->saving());
}
