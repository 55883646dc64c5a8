#pragma once

#include "ui/kit/containers/MyCard.h"

#include <QIcon>

class MyText;
class QLabel;

// The card around a form: a strip tinted with the primary colour across its
// top holding an icon and the title in the primary colour, and the body
// below it. Drawn as a MyCard (a light bottom shadow, rounded and clipped).
class MyFormCard : public MyCard {
    Q_OBJECT
public:
    MyFormCard(const QString &title, QWidget *body, const QIcon &icon = {}, QWidget *parent = nullptr);

    MyText *title() const { return m_title; }
    QWidget *body() const { return m_body; }
    QWidget *strip() const { return m_strip; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QWidget *m_strip;
    MyText *m_title;
    QLabel *m_icon;
    QIcon m_iconSource;
    QWidget *m_body;
};
