#pragma once

#include "ui/kit/chips/MyChip.h"
#include "ui/kit/containers/MyCardGridLayout.h"
#include "ui/kit/inputs/MyFormField.h"

#include <optional>

// How a chip selector shows its chips: the chip look, and a wrapping row
// (default) or a grid.
struct MyChipSelectorLook {
    MyChipOptions chip;
    std::optional<MyCardGridOptions> grid;
};

// The untyped part of a chip selector form field: one chip per option,
// its message under the chips, and the single or multiple choice rules
// applied to a tapped chip. MyChipSelector<T> keeps the typed options and
// selection.
class MyChipSelectorField : public MyFormField {
    Q_OBJECT
public:
    enum class Choice { single, multiple };

    Choice choice() const { return m_choice; }
    QList<MyChip *> chips() const { return m_chips; }
    // The message validation shows when nothing is chosen (empty: any
    // selection passes).
    QString emptyMessage() const { return m_emptyMessage; }

    bool validate() override;
    // The name a screen reader gives the field and the row that holds its
    // chips (the row is what it lands on around the chips).
    void setName(const QString &name);

protected:
    MyChipSelectorField(Choice choice, QString emptyMessage, MyChipSelectorLook look, QWidget *parent);

    // Builds one chip per label, dropping the previous ones.
    void setChipLabels(const QStringList &labels);
    // Sets every chip's checked state from the selection.
    void syncChips();

    virtual bool isChosen(int index) const = 0;
    virtual bool hasChoice() const = 0;
    // A chip was tapped (after syncChips puts the chips right again).
    virtual void tapped(int index) = 0;

private:
    void applyStyle() override;

    Choice m_choice;
    QString m_emptyMessage;
    MyChipSelectorLook m_look;
    QWidget *m_chipArea;
    QList<MyChip *> m_chips;
};
