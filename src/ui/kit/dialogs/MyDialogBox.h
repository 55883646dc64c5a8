#pragma once

#include <QWidget>

class QToolButton;
class MyText;

// The box of a modal dialog: a card-coloured panel with rounded corners, an
// optional title and a close button at the top end, and one content widget.
// It can also stand alone, for example as a preview of a dialog.
class MyDialogBox : public QWidget {
    Q_OBJECT
public:
    explicit MyDialogBox(QWidget *content, const QString &title = {}, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    QToolButton *closeButton() const { return m_close; }
    MyText *title() const { return m_title; }

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QWidget *m_content = nullptr;
    QToolButton *m_close = nullptr;
    MyText *m_title = nullptr;
};
