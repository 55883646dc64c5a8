#pragma once

#include <QColor>
#include <QFrame>

// The surface of a frame pop-up: a rounded card in the given colour with a
// thin divider-coloured edge, so that its items never lie bare on the page.
class PopupCard : public QFrame {
    Q_OBJECT
public:
    explicit PopupCard(const QColor &background, QWidget *parent = nullptr);

    const QColor &background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
};
