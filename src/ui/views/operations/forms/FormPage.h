#pragma once

#include "core/navigation/PageEntry.h"
#include "ui/kit/MyConstant.h"
#include "ui/kit/inputs/MyTextFormField.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class MyFormValidator;
class QVBoxLayout;

class MyButton;
class MyForm;
class MyFormCard;
class MyPageHeader;
class MyText;
class QVBoxLayout;

// What the workspace, branch and user forms share: a header row with the
// title and the breadcrumb, one grid item holding the "general" form card,
// the field labels and the button row with "cancel" (closes the page
// without a result) and the page's save control. Texts are kept by key and
// shown again in the current language on retranslate().
class FormPage : public QWidget {
    Q_OBJECT
public:
    // One text field of a form: its name in the validator, the key of its
    // label, its hint and its keyboard.
    struct FieldLook {
        QString name;
        QString labelKey;
        QString hint;
        MyTextFormField::Keyboard keyboard = MyTextFormField::Keyboard::text;
    };

    struct Crumb {
        QString key;
        QString route;        // empty: no link
        bool current = false; // the page itself
        // Its tap closes this page (it needs a route to be tappable).
        bool closesPage = false;
    };

    MyPageHeader *header() const { return m_header; }
    MyFormCard *card() const { return m_card; }
    MyForm *form() const { return m_form; }
    MyButton *cancelButton() const { return m_cancel; }
    // The button that stands in for the breadcrumb on extra small windows
    // and closes the page; none unless the page asked for it.
    MyButton *backButton() const { return m_back; }

protected:
    // `page` is the page's own entry on the stack.
    FormPage(const PageEntry *page, QWidget *parent = nullptr);

    // Builds the header and the card around `form`, whose content is
    // `fields` (a widget laid out inside the form).
    void build(MyForm *form, QWidget *fields, QString titleKey, QList<Crumb> crumbs);
    // Builds the header above content of the page's own making (a grid of
    // several cards, a search area); `form` is the page's form, placed
    // somewhere inside it.
    void buildAround(QWidget *content, MyForm *form, QString titleKey, QList<Crumb> crumbs);
    // A card with the tinted strip: the translated caption and an icon; the
    // caption follows the language.
    MyFormCard *stripCard(const QString &captionKey, QWidget *body, const QIcon &icon);
    // `fields` laid out inside `form`, edge to edge.
    static void fill(MyForm *form, QWidget *fields);
    // Call before building: on extra small windows a small back button
    // stands in for the breadcrumb.
    void setBackButtonOnExtraSmall(bool shown) { m_backOnExtraSmall = shown; }
    // The header again, for a title that changed (create or edit).
    void setTitle(QString titleKey, QList<Crumb> crumbs);
    // A field's label: the translated key with every word capitalised.
    MyText *fieldLabel(const QString &key);
    // A labelled text field added to `column`, after the gap between fields
    // when `gapBefore`; Enter in it calls `onSubmitted`.
    MyTextFormField *addTextField(QVBoxLayout *column, MyFormValidator *validator, const FieldLook &look,
                                  bool gapBefore, std::function<void()> onSubmitted);
    // A text showing the translation of key, kept up to date by retranslate().
    MyText *translated(MyText *text, const QString &key, bool capitalised = false);
    // The right-aligned row: cancel, then the save control. Cancel closes
    // the page unless the page gives its own action.
    QWidget *buttonRow(QWidget *saveControl, std::function<void()> onCancel = {});
    // After a change of language: shows every kept text in the new language
    // and builds the header again; true then. Nothing to do otherwise.
    bool retranslate();
    void closePage();

    QPointer<const PageEntry> m_page;

private:
    struct KeptText {
        QPointer<MyText> text;
        QString key;
        bool capitalised;
    };

    void rebuildHeader();

    QVBoxLayout *m_column = nullptr;
    MyPageHeader *m_header = nullptr;
    MyFormCard *m_card = nullptr;
    MyForm *m_form = nullptr;
    MyButton *m_cancel = nullptr;
    MyButton *m_back = nullptr;
    bool m_backOnExtraSmall = false;
    QString m_language;
    QString m_titleKey;
    QList<Crumb> m_crumbs;
    std::vector<KeptText> m_texts;
};
