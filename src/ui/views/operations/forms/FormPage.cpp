/*
 * Provides the frame that form pages fill: header, card, labelled fields and button row. A page
 * first makes its fields and buttons with the helpers, then calls build or buildAround once, which
 * sets the layout and the form pointer. Texts made through translated() are remembered with their
 * keys, so retranslate() can set them again in place. The header holds finished strings instead,
 * so it is replaced as a whole whenever the title or the language changes.
 */
#include "ui/views/operations/forms/FormPage.h"

#include "core/controllers/operations/forms/FormPageClosing.h"
#include "core/extensions/StringExtensions.h"
#include "core/navigation/NavigationService.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyFormCard.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/inputs/HintLineEdit.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/forms/FormPageMetrics.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The icon as drawn for left-to-right text, mirrored for right-to-left text
// (a forward arrow points the way the text runs).
QLabel *iconLabel(const QIcon &icon, int size) {
    auto *label = new QLabel;
    QPixmap pixmap = icon.pixmap(size, size);
    // The direction is read once, when the label is made, so an arrow turns only when the header
    // is rebuilt.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        pixmap = QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
    label->setPixmap(pixmap);
    label->setFixedSize(size, size);
    return label;
}

} // namespace

// Remembers the language the texts are about to be built in, so the first retranslate() finds no
// change and returns false.
FormPage::FormPage(const PageEntry *page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_language(ThemeCustomizer::instance().currentLanguage.code()) {}

void FormPage::build(MyForm *form, QWidget *fields, QString titleKey, QList<Crumb> crumbs) {
    fill(form, fields);
    m_card = stripCard(QStringLiteral("general"), form,
                       KitIcons::icon(KitIcons::Kind::edit, Qt::black, FormPageMetrics::stripIconSize));
    auto *grid = new QWidget;
    auto *flex = new MyFlex(grid);
    flex->setContentsMargins({});
    flex->addWidget(m_card, QString::fromLatin1(FormPageMetrics::cardSizes));
    buildAround(grid, form, std::move(titleKey), std::move(crumbs));
}

void FormPage::fill(MyForm *form, QWidget *fields) {
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins({});
    formLayout->addWidget(fields);
}

// Installs the page's layout, so it is called once per page, by build() or directly. m_column must
// exist before rebuildHeader(), which inserts into it. The stretch at the end keeps the content at
// the top when the page is taller than its form.
void FormPage::buildAround(QWidget *content, MyForm *form, QString titleKey, QList<Crumb> crumbs) {
    m_form = form;
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(MySpacing::x(FormPageMetrics::pagePadding));
    m_column->setSpacing(FormPageMetrics::headerGap);
    m_titleKey = std::move(titleKey);
    m_crumbs = std::move(crumbs);
    rebuildHeader();
    m_column->addWidget(content);
    m_column->addStretch();
}

MyFormCard *FormPage::stripCard(const QString &captionKey, QWidget *body, const QIcon &icon) {
    auto *card = new MyFormCard(Translator::translate(captionKey), body, icon);
    // The card already shows the caption; this registers its title label so that a change of
    // language reaches it.
    translated(card->title(), captionKey);
    return card;
}

// Call only after building, since rebuildHeader() uses m_column without a check.
void FormPage::setTitle(QString titleKey, QList<Crumb> crumbs) {
    m_titleKey = std::move(titleKey);
    m_crumbs = std::move(crumbs);
    rebuildHeader();
}

// Makes a complete new header from m_titleKey and m_crumbs and puts it in place of the old one.
// Pointers from header() or backButton() must not be kept across a call.
void FormPage::rebuildHeader() {
    QList<MyBreadcrumbItem> items;
    for (const Crumb &crumb : m_crumbs) {
        MyBreadcrumbItem item;
        item.name = StringExtensions::capitalizeWords(Translator::translate(crumb.key));
        item.route = crumb.route;
        item.active = crumb.current;
        // A crumb with a route and closesPage, such as "manage_workspace" on the user form, gets
        // both the route and this action. The guarded pointer makes a late tap do nothing once the
        // page is gone.
        if (crumb.closesPage)
            item.action = [page = QPointer<FormPage>(this)] {
                if (page)
                    page->closePage();
            };
        items.append(item);
    }
    // The previous button went into the old header, so the pointer is cleared before that header
    // is deleted.
    m_back = nullptr;
    if (m_backOnExtraSmall) {
        m_back = MyButton::rounded(
            iconLabel(KitIcons::icon(KitIcons::Kind::arrowForward, Qt::white, FormPageMetrics::backIconSize),
                      FormPageMetrics::backIconSize),
            [page = QPointer<FormPage>(this)] {
                if (page)
                    page->closePage();
            },
            MySpacing::all(FormPageMetrics::backButtonPadding));
        m_back->setAccessibleName(Translator::translate(QStringLiteral("back")));
    }
    auto *header = new MyPageHeader(StringExtensions::capitalizeWords(Translator::translate(m_titleKey)),
                                    items, nullptr, m_back);
    // Each header has its own breadcrumb, so the connection is made anew every time. Without a
    // navigator the tap is ignored.
    connect(header->breadcrumb(), &MyBreadcrumb::routeRequested, this, [](const QString &route) {
        if (auto *navigator = NavigationService::navigatorKey())
            navigator->open(route);
    });
    if (m_header) {
        // replaceWidget() returns the old layout item, which the caller must delete; the widget
        // itself is not deleted with it. The old header goes later, from the event loop, because
        // the rebuild may have been started from within it, and it is hidden so it doesn't show
        // over the new one until then.
        delete m_column->replaceWidget(m_header, header);
        m_header->deleteLater();
        m_header->hide();
    } else {
        m_column->insertWidget(0, header);
    }
    m_header = header;
    // By default Qt puts a newly made widget last in the tab order, so a rebuilt header would
    // otherwise come after the fields.
    FocusOrder::placeInPageOrder(header);
}

// Starts with an empty text because translated() fills it in at once.
MyText *FormPage::fieldLabel(const QString &key) {
    return translated(MyText::labelLarge(QString()), key, true);
}

MyTextFormField *FormPage::addTextField(QVBoxLayout *column, MyFormValidator *validator,
                                        const FieldLook &look, bool gapBefore,
                                        std::function<void()> onSubmitted) {
    if (gapBefore)
        column->addWidget(MySpacing::height(FormPageMetrics::fieldGap));
    column->addWidget(fieldLabel(look.labelKey));
    column->addWidget(MySpacing::height(FormPageMetrics::labelGap));
    auto *field = new MyTextFormField(validator, look.name, QString());
    // The hint is set as it stands, not translated, and is skipped if the field uses another kind
    // of line edit.
    if (auto *edit = dynamic_cast<HintLineEdit *>(field->lineEdit()))
        edit->setHint(look.hint);
    field->setKeyboard(look.keyboard);
    field->setOnSubmitted(std::move(onSubmitted));
    column->addWidget(field);
    return field;
}

// Sets the text now and remembers it for later. The list holds guarded pointers, so a text may be
// destroyed before the page.
MyText *FormPage::translated(MyText *text, const QString &key, bool capitalised) {
    const QString shown = Translator::translate(key);
    text->setText(capitalised ? StringExtensions::capitalizeWords(shown) : shown);
    m_texts.push_back({text, key, capitalised});
    return text;
}

// An empty onCancel is replaced by closing the page. m_cancel keeps only the latest row's button,
// so cancelButton() returns that one if a page makes several rows.
QWidget *FormPage::buttonRow(QWidget *saveControl, std::function<void()> onCancel) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->setSpacing(FormPageMetrics::buttonSpacing);
    layout->addStretch();
    MyText::Overrides small;
    small.fontSize = FormPageMetrics::cancelPixelSize;
    auto *label = translated(MyText::labelLarge(QString(), small), QStringLiteral("cancel"));
    if (!onCancel)
        onCancel = [this] { closePage(); };
    m_cancel = MyButton::text(label, std::move(onCancel));
    layout->addWidget(m_cancel);
    layout->addWidget(saveControl);
    return row;
}

// Compares the current language with the remembered one, so pages can call it on every refresh at
// little cost. Kept texts change in place, which leaves the fields and what the user typed
// untouched.
bool FormPage::retranslate() {
    const QString language = ThemeCustomizer::instance().currentLanguage.code();
    if (language == m_language)
        return false;
    m_language = language;
    for (const KeptText &kept : m_texts) {
        // The label has been destroyed since it was registered; its entry stays in the list and is
        // passed over.
        if (!kept.text)
            continue;
        const QString shown = Translator::translate(kept.key);
        kept.text->setText(kept.capitalised ? StringExtensions::capitalizeWords(shown) : shown);
    }
    if (m_cancel)
        m_cancel->setAccessibleName(Translator::translate(QStringLiteral("cancel")));
    // The title and crumbs were translated when the header was made and are not in m_texts, so
    // only a new header shows them in the new language.
    rebuildHeader();
    return true;
}

// m_page is a guarded pointer and is null when the page was built without an entry or the entry is
// gone.
void FormPage::closePage() {
    closeFormPage(m_page);
}
