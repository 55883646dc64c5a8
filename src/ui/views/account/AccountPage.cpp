/*
 * Lets the signed-in user edit picture, name and gender, with the edits held in a controller
 * rather than in the page. The inputs call the controller, and its refreshed signal leads to
 * refreshFromController, which sets the name, builds the gender row anew and adds or drops the
 * save section. A change of language is picked up on the same path. The callbacks given to the
 * uploader, the name editor and the save buttons hold a QPointer, so they do nothing once the
 * controller is gone. The constructor connects the signal last, when the widgets a refresh touches
 * exist.
 */
#include "ui/views/account/AccountPage.h"

#include "core/async/Detached.h"
#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/account/CompleteAccDataController.h"
#include "core/extensions/StringExtensions.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelX.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/MyConstant.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyContainer.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/account/AccountPageMetrics.h"
#include "ui/views/account/ImageUploaderWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString maleName = QStringLiteral("Male");
const QString femaleName = QStringLiteral("Female");

QLabel *rowIcon(const QString &name) {
    auto *icon = new QLabel(LineIcons::glyph(name));
    icon->setFont(LineIcons::font(AccountPageMetrics::rowIconSize));
    return icon;
}

// The button's text is a glyph that means nothing when read aloud, so the name is given to screen
// readers as well as to the tooltip.
QToolButton *iconButton(const QString &icon, const QString &name) {
    auto *button = new QToolButton;
    button->setText(LineIcons::glyph(icon));
    button->setFont(LineIcons::font(AccountPageMetrics::rowIconSize));
    button->setAutoRaise(true);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

// Takes its arguments by value because a coroutine keeps such parameters in its own frame,
// independent of the editor's callback, which goes away when the row is replaced. If the
// controller is gone the text is dropped and the task still completes.
QCoro::Task<void> applyUserName(QPointer<CompleteAccDataController> controller, QString text) {
    if (controller)
        controller->changeUserName(text);
    co_return;
}

} // namespace

AccountPage::AccountPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::instance().replace<CompleteAccDataController>()) {
    setObjectName(QStringLiteral("AccountPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins({});
    // Recorded before the rows are built, so that the first refresh at the end of the constructor
    // finds the same language and does not build them twice.
    m_language = ThemeCustomizer::instance().currentLanguage.code();
    m_header = _buildHeader();
    outer->addWidget(m_header);
    outer->addWidget(MySpacing::height(AccountPageMetrics::sectionGap));

    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setSpacing(AccountPageMetrics::sectionGap);
    const QPointer<CompleteAccDataController> controller = m_controller;
    // Built once and kept through every refresh, unlike the gender row and the save section. With
    // no signed-in user it starts without a picture.
    m_imageUploader = new ImageUploaderWidget(
        AccountPageMetrics::accountPictureSize,
        [controller](const QString &extension, const std::optional<QString> &file) {
            if (controller)
                controller->pickImage(extension, file);
        },
        myUser ? myUser->imageUrl : std::nullopt);
    m_column->addWidget(m_imageUploader, 0, Qt::AlignHCenter);
    m_userNameRow = _buildUserNameRow();
    m_column->addWidget(m_userNameRow);
    m_genderRow = _buildGenderRow();
    m_column->addWidget(m_genderRow);

    MyContainer::Options box;
    box.bordered = true;
    box.padding = MySpacing::all(AccountPageMetrics::containerPadding);
    auto *grid = new QWidget;
    auto *flex = new MyFlex(grid);
    flex->setContentsMargins(MySpacing::x(AccountPageMetrics::pagePadding));
    flex->addWidget(new MyContainer(content, box), QStringLiteral("lg-6"));
    outer->addWidget(grid);
    outer->addStretch();

    connect(m_controller, &MyController::refreshed, this, &AccountPage::refreshFromController);
    refreshFromController();
}

// The QPointer gives null if the controller was deleted earlier, so the registry is not handed a
// stale address.
AccountPage::~AccountPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

QWidget *AccountPage::_buildHeader() {
    auto *header = new QWidget;
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(MySpacing::x(AccountPageMetrics::pagePadding));
    MyText::Overrides title;
    title.fontWeight = 600;
    layout->addWidget(MyText::titleMedium(Translator::translate(QStringLiteral("my_account")), title));
    layout->addStretch();
    // The breadcrumb puts the home item first itself.
    const QList<MyBreadcrumbItem> items{MyBreadcrumbItem{
        StringExtensions::capitalizeWords(Translator::translate(QStringLiteral("account"))), {}, false, {}}};
    auto *breadcrumb = new MyBreadcrumb(items);
    breadcrumb->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    layout->addWidget(breadcrumb, 0, Qt::AlignVCenter);
    return header;
}

// Also points m_userNameEditor at the new editor. Call it only when the row is going into the
// page, since refreshFromController writes the name to the editor built last.
QWidget *AccountPage::_buildUserNameRow() {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addWidget(rowIcon(QStringLiteral("lni-user-4")));
    const QPointer<CompleteAccDataController> controller = m_controller;
    m_userNameEditor = new MyFieldEditor(
        Translator::translate(QStringLiteral("user_name")), m_controller->userName(),
        CompleteAccDataController::userNameField, Translator::translate(QStringLiteral("Enter username")),
        [controller](QString text) { return applyUserName(controller, text); });
    layout->addWidget(m_userNameEditor, 1);
    return row;
}

// Builds one of two forms from the controller's state: the stored gender with a pencil, or the two
// choices with a cross. Both buttons only call changeGenderShown; the other form appears when
// refreshFromController builds the row again.
QWidget *AccountPage::_buildGenderRow() {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addWidget(rowIcon(QStringLiteral("lni-user-multiple-4")));
    auto *controller = m_controller.data();
    if (!controller)
        return row;
    const QString chosen = controller->pickedGender().value_or(QString());
    if (!controller->genderChoicesShown()) {
        layout->addWidget(MyText::bodyLarge(myUser ? UserModelX::genderName(*myUser) : QString()), 1);
        auto *edit = iconButton(QStringLiteral("lni-pencil-1"), tr("Edit gender"));
        connect(edit, &QToolButton::clicked, this, [this] { m_controller->changeGenderShown(); });
        layout->addWidget(edit);
        return row;
    }
    auto *choices = new QVBoxLayout;
    auto *options = new QHBoxLayout;
    options->setSpacing(AccountPageMetrics::genderSpacing);
    for (const QString &value : {maleName, femaleName}) {
        auto *option = new QRadioButton(value);
        // Radio buttons under one parent normally switch each other off. Here the controller's
        // value alone sets the checks, each time the row is built.
        option->setAutoExclusive(false);
        option->setChecked(chosen == value);
        connect(option, &QRadioButton::clicked, this, [this, value] { m_controller->pickGender(value); });
        options->addWidget(option);
    }
    options->addStretch();
    choices->addLayout(options);
    // Holds both for no picked gender and for an empty one, as value_or above turns the first into
    // the second.
    if (chosen.isEmpty()) {
        MyText::Overrides error;
        error.color = AdminTheme::content().danger;
        choices->addWidget(MyText::bodySmall(QStringLiteral("Please enter your gender"), error));
    }
    layout->addLayout(choices, 1);
    auto *close = iconButton(QStringLiteral("lni-xmark"), tr("Close gender choices"));
    connect(close, &QToolButton::clicked, this, [this] { m_controller->changeGenderShown(); });
    layout->addWidget(close);
    return row;
}

QWidget *AccountPage::_buildSaveSection() {
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins({});
    MyText::Overrides centred;
    centred.alignment = Qt::AlignCenter;
    layout->addWidget(MyText::titleSmall(Translator::translate(QStringLiteral("Save changes?")), centred));
    auto *buttons = new QHBoxLayout;

    auto *submitContent = new QWidget;
    auto *submitRow = new QHBoxLayout(submitContent);
    submitRow->setContentsMargins({});
    submitRow->addStretch();
    // The saving state is read once, while the section is built. The loader comes and goes because
    // each refresh replaces the whole section, not because something toggles it.
    if (const auto *current = m_controller.data(); current && current->saving())
        submitRow->addWidget(new MyCircleLoader(AccountPageMetrics::submitProgressSize));
    MyText::Overrides white;
    white.color = Qt::white;
    submitRow->addWidget(MyText::labelLarge(Translator::translate(QStringLiteral("Submit")), white));
    submitRow->addStretch();
    const QPointer<CompleteAccDataController> controller = m_controller;
    auto *submit = MyButton::rounded(
        submitContent,
        [controller] {
            // The button stays enabled during a save, so a second click has to be ignored here or
            // it would start another save alongside the first.
            if (auto *live = controller.data(); live && !live->saving())
                startDetached(live->completeUserProfile(), QStringLiteral("Saving the profile"));
        },
        MySpacing::xy(16, 10));
    submit->setAccessibleName(Translator::translate(QStringLiteral("Submit")));
    submit->setObjectName(QStringLiteral("submit"));

    // A refresh leaves the uploader alone, so cancelling has to reset it separately from the
    // controller's edits.
    const QPointer<ImageUploaderWidget> uploader = m_imageUploader;
    auto *cancel = MyButton::outlined(MyText::labelLarge(Translator::translate(QStringLiteral("cancel"))),
                                      [controller, uploader] {
                                          if (uploader)
                                              uploader->reset();
                                          if (controller)
                                              controller->cancelAllChanges();
                                      });
    cancel->setAccessibleName(Translator::translate(QStringLiteral("cancel")));
    cancel->setObjectName(QStringLiteral("cancel"));
    // An expanding width with equal stretch shares the row evenly between the two buttons, though
    // their labels differ in length.
    for (MyButton *button : {submit, cancel}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button, 1);
    }
    layout->addLayout(buttons);
    return section;
}

// The editor has no texts to swap, so the rows with translated texts are
// built again; an edit under way is dropped with the old language.
void AccountPage::retranslate() {
    // Without this test every refresh, even one caused by a gender click, would replace the name
    // editor and lose what is being typed.
    const QString language = ThemeCustomizer::instance().currentLanguage.code();
    if (language == m_language)
        return;
    m_language = language;
    // Both new rows are built before the loop body first runs, so m_userNameEditor already points
    // at the new editor while the old row is still in the layout.
    for (auto [old, built] :
         {std::pair{&m_header, _buildHeader()}, std::pair{&m_userNameRow, _buildUserNameRow()}}) {
        // The two rows sit in different layouts, the header in the page's and the name row in the
        // content's, so each layout is found through the old row's parent. replaceWidget hands
        // back the old layout item, which the caller must delete; the old widget itself is not
        // deleted by it.
        delete (*old)->parentWidget()->layout()->replaceWidget(*old, built);
        FocusOrder::placeInPageOrder(built);
        (*old)->hide();
        (*old)->deleteLater();
        *old = built;
    }
}

// Runs on every refreshed signal and once from the constructor. retranslate comes first because it
// may replace the name editor that is written to just below.
void AccountPage::refreshFromController() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    retranslate();
    // An empty name in the controller falls back to the user's stored one: with "" there and
    // "mona" stored, "mona" is shown. A non-empty name in the controller wins over the stored one.
    const QString shownName = controller->userName().isEmpty() && myUser && myUser->userName
                                  ? *myUser->userName
                                  : controller->userName();
    m_userNameEditor->setValue(shownName);

    // Built anew each time, as the shown form, the checks and the error line are all fixed at
    // building. The new row takes the old one's place in the column.
    QWidget *genderRow = _buildGenderRow();
    delete m_column->replaceWidget(m_genderRow, genderRow);
    // Qt puts a newly made widget at the end of the tab order, wherever the layout shows it, so
    // its place has to be set after each replacement.
    FocusOrder::placeInPageOrder(genderRow);
    // Deleted later: the refresh may come from one of its own buttons.
    m_genderRow->hide();
    m_genderRow->deleteLater();
    m_genderRow = genderRow;

    // Any old section goes first, even if another follows, so that there is never more than one.
    // It is hidden at once because deleteLater leaves it alive until control returns to the event
    // loop.
    if (m_saveSection) {
        m_column->removeWidget(m_saveSection);
        m_saveSection->hide();
        m_saveSection->deleteLater();
        // The widget is on its way out, and saveSection() must not return it when no new section
        // is built below.
        m_saveSection = nullptr;
    }
    if (controller->isDataEdited()) {
        m_saveSection = _buildSaveSection();
        m_column->addWidget(m_saveSection);
        FocusOrder::placeInPageOrder(m_saveSection);
    }
}
