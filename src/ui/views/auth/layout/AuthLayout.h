#pragma once

#include <QPointer>
#include <QWidget>

class AuthLayoutController;
class MyResponsive;

// The frame of the authentication pages, chosen by the screen size: on extra
// small screens the content scrolls on the card colour; on all others it sits
// in a translucent card on the grid, 100 from the top, over a blurred picture.
class AuthLayout : public QWidget {
    Q_OBJECT
public:
    // Takes the content over.
    explicit AuthLayout(QWidget *content, QWidget *parent = nullptr);
    ~AuthLayout() override;

    QWidget *content() const { return m_content; }
    MyResponsive *responsive() const { return m_responsive; }

private:
    QWidget *build(QWidget *parent, bool extraSmall);
    QWidget *buildSmall(QWidget *parent);
    QWidget *buildLarge(QWidget *parent);

    QPointer<QWidget> m_content;
    QPointer<AuthLayoutController> m_controller;
    MyResponsive *m_responsive;
};
