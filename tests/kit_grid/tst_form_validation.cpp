// The field checks with their exact messages, the form validator's fields and
// data, and the form on screen validating on submit only.
#include "core/utils/validators/MyFormValidator.h"
#include "core/utils/validators/MyLengthValidator.h"
#include "core/utils/validators/MyNumValidator.h"
#include "core/utils/validators/MyPhoneNumberValidator.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using OptionalText = std::optional<QString>;
using OptionalPhone = std::optional<PhoneNumber>;
// Qt Test stores each data column by its metatype, so both optional types are declared here before
// addColumn and QFETCH name them. The aliases also have to match in both places, since QFETCH
// checks the fetched type against the column's.
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(OptionalPhone)

namespace {

// Wraps one rule as the list addField takes. A null rule gives an empty list, so a data row
// without a rule registers a field with none instead of a list holding a null pointer.
MyFieldValidatorRules<QString> textRules(std::shared_ptr<const MyFieldValidatorRule<QString>> rule) {
    if (!rule)
        return {};
    return {std::move(rule)};
}

// The blank at the end belongs to the message. QCOMPARE matches the whole string, so trimming it
// here would fail the rows that expect it.
const QString kEmpty = QStringLiteral("This field must not be empty ");

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one with the same name plus
// _data. Each test builds its own validator or ShownForm, so none relies on what another left
// behind.
class TestFormValidation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textFieldMessages_data();
    void textFieldMessages();
    void phoneFieldMessages_data();
    void phoneFieldMessages();
    void rulesAreAskedInOrder();
    void fieldsAndData();
    void messagesShowOnSubmitOnly();
    void resetPutsBackTheStartingTexts();
    void newFormKeyStartsAfresh();
    void enterRunsTheFieldsAction();
};

// Each row must stream its six cells in the order the columns are added here. The rule cell is a
// short key that textFieldMessages() turns into a validator.
void TestFormValidation::textFieldMessages_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<OptionalText>("label");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<OptionalText>("value");
    QTest::addColumn<OptionalText>("message");

    // An absent optional has three meanings by column: no label given, no value at all, or no
    // message because the value passes.
    const OptionalText none;
    // text("") is a present but empty string, which is not the same cell as none. The rows use
    // both to cover an empty and an absent value.
    const auto text = [](const char *value) { return OptionalText(QString::fromUtf8(value)); };
    // Required fields: the label, or the capitalised name, before any rule.
    QTest::newRow("required, no label")
        << "price" << none << true << "num" << text("") << text("Price is required");
    QTest::newRow("required, absent value")
        << "price" << none << true << "num" << none << text("Price is required");
    // A given label is used untouched, so "otp code" keeps its small first letter while the bare
    // name "price" above turns into "Price".
    QTest::newRow("required, label kept as given")
        << "otp" << text("otp code") << true << "length 6-6" << text("") << text("otp code is required");
    // Each word gets a capital first letter and small letters after it, so "uSER name" becomes
    // "User Name". The empty rule key leaves the field with no rule, and the message comes from
    // the required check alone.
    QTest::newRow("required, each word capitalised")
        << "uSER name" << none << true << "" << text("") << text("User Name is required");
    QTest::newRow("required, underscores are not blanks")
        << "price_list_name" << none << true << "" << text("") << text("Price_list_name is required");
    // Length rule.
    QTest::newRow("length, optional empty passes")
        << "name" << none << false << "length 3-15" << text("") << none;
    QTest::newRow("length, absent passes") << "name" << none << false << "length 3-15" << none << none;
    // Five characters miss the minimum of 6. The message names the direction the text has to go,
    // so a short text reads "Longer" and a long one, in the next row, reads "Lesser".
    QTest::newRow("length, 5 of 6") << "otp" << none << true << "length 6-6" << text("12345")
                                    << text("Longer than 6 characters");
    QTest::newRow("length, 7 of 6") << "otp" << none << true << "length 6-6" << text("1234567")
                                    << text("Lesser than 6 characters");
    QTest::newRow("length, 6 of 6") << "otp" << none << true << "length 6-6" << text("123456") << none;
    // The text has 15 letters and so sits exactly on the upper bound. The row before covers both
    // bounds at once, as 6 is the minimum and the maximum there.
    QTest::newRow("length, both bounds inclusive")
        << "name" << none << true << "length 3-15" << text("abcdefghijklmno") << none;
    // Being optional spares only an empty or absent value. Once two letters are entered, the
    // minimum of 3 applies.
    QTest::newRow("length, below 3") << "name" << none << false << "length 3-15" << text("ab")
                                     << text("Longer than 3 characters");
    // Number rule.
    QTest::newRow("num, optional empty refused")
        << "fees" << none << false << "num 0-1" << text("") << OptionalText(kEmpty);
    // Unlike the length rule, the number rule refuses an absent value itself, so a field marked
    // optional still gets a message. It is the rule's own text, not the "is required" one.
    QTest::newRow("num, optional absent refused")
        << "fees" << none << false << "num" << none << OptionalText(kEmpty);
    QTest::newRow("num, letters") << "fees" << none << true << "num 0-1" << text("abc")
                                  << text("Please enter only numbers");
    QTest::newRow("num, hexadecimal is not a number")
        << "fees" << none << true << "num" << text("0x10") << text("Please enter only numbers");
    QTest::newRow("num, above range") << "fees" << none << true << "num 0-1" << text("1.5")
                                      << text("Please enter only numbers between 0 and 1");
    QTest::newRow("num, below range") << "fees" << none << true << "num 0-1" << text("-0.01")
                                      << text("Please enter only numbers between 0 and 1");
    QTest::newRow("num, upper bound") << "fees" << none << true << "num 0-1" << text("1") << none;
    QTest::newRow("num, lower bound") << "fees" << none << true << "num 0-1" << text("0") << none;
    // Every ordered comparison with NaN is false, so it is neither below 0 nor above 1 and no
    // message results. Infinity parses as a number too, but it does compare above 1 and is refused
    // in the next row.
    QTest::newRow("num, NaN passes the range") << "fees" << none << true << "num 0-1" << text("NaN") << none;
    QTest::newRow("num, Infinity fails the range") << "fees" << none << true << "num 0-1" << text("Infinity")
                                                   << text("Please enter only numbers between 0 and 1");
    QTest::newRow("num, no bounds") << "price" << none << true << "num" << text("1e6") << none;
    // The range counts only when both bounds are given. Here the maximum is absent, so -5 passes
    // although it lies under the minimum of 0.
    QTest::newRow("num, one bound checks nothing")
        << "price" << none << true << "num min 0" << text("-5") << none;
}

// Builds the rule from its key, registers a single field and asks that field's check about the
// row's value directly.
void TestFormValidation::textFieldMessages() {
    QFETCH(QString, name);
    QFETCH(OptionalText, label);
    QFETCH(bool, required);
    QFETCH(QString, rule);
    QFETCH(OptionalText, value);
    QFETCH(OptionalText, message);

    // A key that matches no branch leaves this null, and the field then has no rule. That is meant
    // for the empty key, but a misspelt key in a new row would also run without a rule, so add the
    // branch along with the row.
    std::shared_ptr<const MyFieldValidatorRule<QString>> check;
    if (rule == QLatin1String("length 6-6"))
        check = std::make_shared<MyLengthValidator>(6, 6);
    else if (rule == QLatin1String("length 3-15"))
        check = std::make_shared<MyLengthValidator>(3, 15);
    else if (rule == QLatin1String("num 0-1"))
        check = std::make_shared<MyNumValidator>(0, 1);
    else if (rule == QLatin1String("num min 0"))
        check = std::make_shared<MyNumValidator>(0, std::nullopt);
    else if (rule == QLatin1String("num"))
        check = std::make_shared<MyNumValidator>();

    MyFormValidator validator;
    // The controller stays empty throughout. The check judges the value handed to it, not the
    // controller's text, which is how an absent value can be tried at all.
    validator.addField<QString>(name, std::make_shared<TextController>(), required, label, textRules(check));
    const auto validation = validator.getValidation<QString>(name);
    // The result has to be tested before it is dereferenced below, since getValidation() gives an
    // empty one when no field of that name and type exists. QVERIFY leaves the test on failure.
    QVERIFY(validation);
    QCOMPARE((*validation)(value), message);
}

void TestFormValidation::phoneFieldMessages_data() {
    QTest::addColumn<bool>("required");
    QTest::addColumn<OptionalPhone>("value");
    QTest::addColumn<OptionalText>("message");
    // Only the code and the number vary between rows; the first member is left empty.
    const auto phone = [](const char *code, const char *number) {
        return OptionalPhone(PhoneNumber{QString(), QString::fromUtf8(code), QString::fromUtf8(number)});
    };
    const auto text = [](const char *value) { return OptionalText(QString::fromUtf8(value)); };
    QTest::newRow("required, absent") << true << OptionalPhone() << text("Phone is required");
    // The value's text form is never empty, so the rule speaks for it.
    QTest::newRow("required, empty value") << true << phone("", "") << OptionalText(kEmpty);
    // Optional skips the "Phone is required" text but not the rule, which refuses an absent value
    // with its own message.
    QTest::newRow("optional, absent") << false << OptionalPhone() << OptionalText(kEmpty);
    QTest::newRow("code without number") << true << phone("+20", "") << OptionalText(kEmpty);
    // "10234a6789" is ten characters long, as is the value with the blank in the next row. The
    // length is therefore right in both, and only the wrong character can cause the message.
    QTest::newRow("letter") << true << phone("+20", "10234a6789") << text("This number is not valid,");
    QTest::newRow("blank inside") << true << phone("+20", "102 456789") << text("This number is not valid,");
    QTest::newRow("nine digits") << true << phone("+20", "102345678") << text("Not valid number");
    QTest::newRow("eleven digits") << true << phone("+20", "10234567890") << text("Not valid number");
    QTest::newRow("ten digits") << true << phone("+20", "1023456789") << OptionalText();
    // The code is empty here and the value still passes, so the ten digits are counted in the
    // number alone.
    QTest::newRow("ten digits, any country") << true << phone("", "1023456789") << OptionalText();
}

void TestFormValidation::phoneFieldMessages() {
    QFETCH(bool, required);
    QFETCH(OptionalPhone, value);
    QFETCH(OptionalText, message);
    MyFormValidator validator;
    // The controller may be null: the check works on the value passed in. The 10 given to the rule
    // is the digit count that the nine, ten and eleven digit rows surround.
    validator.addField<PhoneNumber>(QStringLiteral("phone"), nullptr, required, QStringLiteral("Phone"),
                                    {std::make_shared<MyPhoneNumberValidator>(10)});
    const auto validation = validator.getValidation<PhoneNumber>(QStringLiteral("phone"));
    QVERIFY(validation);
    QCOMPARE((*validation)(value), message);
    // A text check of a phone field is a different kind of field.
    QVERIFY(!validator.getValidation<QString>(QStringLiteral("phone")));
}

void TestFormValidation::rulesAreAskedInOrder() {
    MyFormValidator validator;
    validator.addField<QString>(
        QStringLiteral("price"), nullptr, true, std::nullopt,
        {std::make_shared<MyLengthValidator>(3, 4), std::make_shared<MyNumValidator>()});
    const auto validation = *validator.getValidation<QString>(QStringLiteral("price"));
    // "ab" breaks both rules, being too short and no number, so the message shows which rule was
    // asked first. "abc" satisfies the length of 3 to 4 and reaches the number rule, and "12.5"
    // passes both with its four characters.
    QCOMPARE(validation(QStringLiteral("ab")), OptionalText(QStringLiteral("Longer than 3 characters")));
    QCOMPARE(validation(QStringLiteral("abc")), OptionalText(QStringLiteral("Please enter only numbers")));
    QCOMPARE(validation(QStringLiteral("12.5")), OptionalText());
}

void TestFormValidation::fieldsAndData() {
    MyFormValidator validator;
    auto name = std::make_shared<TextController>();
    auto fees = std::make_shared<TextController>(QStringLiteral("0.2"));
    validator.addField<QString>(QStringLiteral("name"), name, true);
    validator.addField<QString>(QStringLiteral("fees"), fees, false);
    // Registered without a controller, so it adds no entry to getData(). The map comparison below
    // is exact and would fail if "phone" appeared in it.
    validator.addField<PhoneNumber>(QStringLiteral("phone"), nullptr, true);

    const QMap<QString, QString> initial{{QStringLiteral("name"), QString()},
                                         {QStringLiteral("fees"), "0.2"}};
    QCOMPARE(validator.getData(), initial);
    name->setText(QStringLiteral("Main lab"));
    // getData() reads the controllers at the time of the call, so a later setText() shows up
    // without registering anything again.
    QCOMPARE(validator.getData().value(QStringLiteral("name")), QStringLiteral("Main lab"));

    QCOMPARE(validator.getController(QStringLiteral("fees")), fees);
    // A field without a controller and a name never registered give the same null result, so
    // callers can't tell the two apart by it.
    QVERIFY(!validator.getController(QStringLiteral("phone")));
    QVERIFY(!validator.getController(QStringLiteral("missing")));
    QVERIFY(!validator.getValidation<QString>(QStringLiteral("missing")));

    // Registering again replaces the controller and the check.
    auto other = std::make_shared<TextController>(QStringLiteral("x"));
    validator.addField<QString>(QStringLiteral("name"), other, false);
    QCOMPARE(validator.getController(QStringLiteral("name")), other);
    // The first registration was required and would answer an empty text with a message. Getting
    // none shows that the new optional setting took over along with the controller.
    QCOMPARE((*validator.getValidation<QString>(QStringLiteral("name")))(QString()), OptionalText());
}

namespace {

// A window with a two-field form for the tests below. Member order matters: members are destroyed
// in reverse, so the window and the widgets in it go before the controllers and the validator they
// were given pointers to.
struct ShownForm {
    MyFormValidator validator;
    std::shared_ptr<TextController> otp = std::make_shared<TextController>();
    std::shared_ptr<TextController> fees = std::make_shared<TextController>(QStringLiteral("0.5"));
    QWidget window;
    // These three don't own anything. The form is a child of the window and the layout makes the
    // fields children of the form, so Qt deletes them with the window.
    MyForm *form = nullptr;
    MyTextFormField *otpField = nullptr;
    MyTextFormField *feesField = nullptr;

    ShownForm() {
        // The fields are registered before the widgets are made, and each widget's second argument
        // repeats the name used here. "fees" starts at 0.5, inside 0 to 1, so at first only the
        // empty "otp" fails.
        validator.addField<QString>(QStringLiteral("otp"), otp, true, QStringLiteral("otp code"),
                                    {std::make_shared<MyLengthValidator>(6, 6)});
        validator.addField<QString>(QStringLiteral("fees"), fees, true, std::nullopt,
                                    {std::make_shared<MyNumValidator>(0, 1)});
        form = new MyForm(&validator, &window);
        auto *layout = new QVBoxLayout(form);
        otpField = new MyTextFormField(&validator, QStringLiteral("otp"), QStringLiteral("otp"));
        feesField =
            new MyTextFormField(&validator, QStringLiteral("fees"), QStringLiteral("service_fees_percent"));
        layout->addWidget(otpField);
        layout->addWidget(feesField);
        // resetForm() passes over a hidden form, so the window has to be shown for the reset tests
        // to have an effect.
        window.show();
    }
    // Selecting all first makes the typed text replace the old one. Without it, typing "2" into a
    // field holding "0.5" would mix the two. Real key events are sent, so the text takes the path
    // a user's typing takes.
    static void type(MyTextFormField *field, const QString &text) {
        auto *edit = field->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

} // namespace

void TestFormValidation::messagesShowOnSubmitOnly() {
    ShownForm shown;
    ShownForm::type(shown.otpField, QStringLiteral("123"));
    QCOMPARE(shown.otp->text(), QStringLiteral("123"));
    // Typing never validates.
    QVERIFY(shown.otpField->message().isEmpty());
    // isVisibleTo() asks whether the label would show if the window did, so the answer reflects
    // the label's own state and not that of the screen.
    QVERIFY(!shown.otpField->messageLabel()->isVisibleTo(&shown.window));

    QVERIFY(!shown.form->validate());
    QCOMPARE(shown.otpField->message(), QStringLiteral("Longer than 6 characters"));
    QVERIFY(shown.otpField->messageLabel()->isVisibleTo(&shown.window));
    // The message stands under its own field.
    QVERIFY(shown.otpField->messageLabel()->geometry().top() >=
            shown.otpField->lineEdit()->geometry().bottom());
    QVERIFY(shown.feesField->message().isEmpty());

    ShownForm::type(shown.otpField, QStringLiteral("123456"));
    // The text is already correct, yet the old message stays until the next validate(). Editing
    // neither adds nor clears one.
    QCOMPARE(shown.otpField->message(), QStringLiteral("Longer than 6 characters"));
    ShownForm::type(shown.feesField, QStringLiteral("2"));
    // One call updates both fields: "otp" now passes and loses its message, while "fees" holds 2,
    // above its maximum of 1, and gains one.
    QVERIFY(!shown.form->validate());
    QVERIFY(shown.otpField->message().isEmpty());
    QCOMPARE(shown.feesField->message(), QStringLiteral("Please enter only numbers between 0 and 1"));

    ShownForm::type(shown.feesField, QStringLiteral("1"));
    QVERIFY(shown.form->validate());
    QVERIFY(!shown.feesField->messageLabel()->isVisibleTo(&shown.window));
}

void TestFormValidation::resetPutsBackTheStartingTexts() {
    ShownForm shown;
    ShownForm::type(shown.feesField, QStringLiteral("abc"));
    // Both fields carry a message after this, "abc" for not being a number and the empty "otp" for
    // being required, so the reset has two to clear.
    QVERIFY(!shown.form->validate());
    shown.validator.resetForm();
    QCOMPARE(shown.fees->text(), QStringLiteral("0.5"));
    QCOMPARE(shown.feesField->lineEdit()->text(), QStringLiteral("0.5"));
    QVERIFY(shown.feesField->message().isEmpty());
    QVERIFY(shown.otpField->message().isEmpty());

    // A hidden form is not touched.
    ShownForm::type(shown.feesField, QStringLiteral("0.7"));
    shown.window.hide();
    shown.validator.resetForm();
    // A reset that reached the form would have put 0.5 back.
    QCOMPARE(shown.fees->text(), QStringLiteral("0.7"));
}

void TestFormValidation::newFormKeyStartsAfresh() {
    ShownForm shown;
    QVERIFY(!shown.form->validate());
    QVERIFY(!shown.otpField->message().isEmpty());
    // An edit form writes its record into the controllers, then starts afresh.
    shown.otp->setText(QStringLiteral("654321"));
    // Text also flows from controller to line edit, the opposite way to typing.
    QCOMPARE(shown.otpField->lineEdit()->text(), QStringLiteral("654321"));
    const auto key = shown.validator.formKey();
    // Besides changing the key and dropping the messages, this takes the controllers' present
    // texts as the new starting texts. The reset below therefore returns to "654321" and not to
    // the empty text the field was created with.
    shown.validator.reInitializeForm();
    QVERIFY(shown.validator.formKey() != key);
    QVERIFY(shown.otpField->message().isEmpty());
    ShownForm::type(shown.otpField, QStringLiteral("1"));
    shown.validator.resetForm();
    QCOMPARE(shown.otp->text(), QStringLiteral("654321"));
}

void TestFormValidation::enterRunsTheFieldsAction() {
    ShownForm shown;
    int submitted = 0;
    // The lambda captures the local counter by reference, which holds because the counter is
    // declared in the same scope as the form and both last until the test ends.
    shown.otpField->setOnSubmitted([&] { ++submitted; });
    QTest::keyClick(shown.otpField->lineEdit(), Qt::Key_Return);
    QCOMPARE(submitted, 1);
    // Enter alone does not validate; the action decides.
    QVERIFY(shown.otpField->message().isEmpty());
    // The action belongs to one field. No action was set on "fees", so Enter there leaves the
    // count at 1.
    QTest::keyClick(shown.feesField->lineEdit(), Qt::Key_Return);
    QCOMPARE(submitted, 1);
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFormValidation)
#include "tst_form_validation.moc"
