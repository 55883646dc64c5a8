#pragma once

#include <QAbstractButton>

enum class MyChipLook {
    // An outlined pill; selected: tinted with the primary colour.
    filter,
    // A big rounded button; selected: filled with the primary colour.
    tile,
};

struct MyChipOptions {
    MyChipLook look = MyChipLook::filter;
    // A check mark before the label while selected.
    bool checkMark = true;
};

// A selectable chip with a label. A click, Space or Enter toggles it; the
// label is its accessible name and its checked state is exposed to screen
// readers. Owners that decide the selection themselves set the checked
// state back after each click.
class MyChip : public QAbstractButton {
    Q_OBJECT
public:
    using Look = MyChipLook;
    using Options = MyChipOptions;

    explicit MyChip(const QString &label, const Options &options = {}, QWidget *parent = nullptr);

    const Options &options() const { return m_options; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont labelFont() const;
    bool showsCheck() const { return m_options.checkMark && isChecked(); }

    Options m_options;
};
