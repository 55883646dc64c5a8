#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class AuthLayout;
class LoginController;
class MyButton;
class MyCircleLoader;
class MyForm;
class MyText;
class OtpPinField;
class PhonePickerField;
class QToolButton;
class QVBoxLayout;

// Signs an administrator in: the phone number first, then the six-digit code
// texted to it, on one form inside the authentication frame. The controller
// is created when the page is first shown and dropped with the page.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(QWidget *parent = nullptr);
    ~LoginPage() override;

    LoginController *controller() const;
    AuthLayout *authLayout() const { return m_authLayout; }
    MyForm *form() const { return m_form; }
    PhonePickerField *phoneField() const { return m_phoneField; }
    QToolButton *editButton() const { return m_editButton; }
    // Present only while a code is out.
    OtpPinField *otpField() const { return m_otpField; }
    MyButton *resendButton() const { return m_resendButton; }
    MyButton *submitButton() const { return m_submitButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void buildCodeArea();
    void onRefreshed();
    void submit();
    void phoneSubmitted();
    // Shows the translation of key (each word capitalised if asked) now and after every refresh.
    MyText *translated(MyText *text, const QString &key, bool capitalise = false);

    QPointer<LoginController> m_controller;
    AuthLayout *m_authLayout = nullptr;
    MyForm *m_form = nullptr;
    QVBoxLayout *m_formLayout = nullptr;
    PhonePickerField *m_phoneField = nullptr;
    QToolButton *m_editButton = nullptr;
    QPointer<QWidget> m_codeArea;
    QPointer<OtpPinField> m_otpField;
    QPointer<MyButton> m_resendButton;
    MyButton *m_submitButton = nullptr;
    MyCircleLoader *m_loader = nullptr;
    MyText *m_caption = nullptr;
    struct TranslatedText {
        QPointer<MyText> text;
        QString key;
        bool capitalise = false;
    };
    std::vector<TranslatedText> m_texts;
};
