/*
 * Shows one chip per label and keeps the chips in step with a selection held by the subclass. A
 * click goes to tapped(), where the subclass may change its selection, and syncChips() then reads
 * it back through isChosen(). validate() asks hasChoice() and shows or clears the message under
 * the chips.
 */
#include "ui/kit/inputs/MyChipSelectorField.h"

#include "ui/kit/chips/ChipMetrics.h"
#include "ui/kit/containers/MyWrapLayout.h"
#include "ui/kit/inputs/FormMetrics.h"
#include "ui/kit/text/MyTextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

MyChipSelectorField::MyChipSelectorField(Choice choice, QString emptyMessage, MyChipSelectorLook look,
                                         QWidget *parent)
    : MyFormField(parent)
    , m_choice(choice)
    , m_emptyMessage(std::move(emptyMessage))
    , m_look(std::move(look))
    , m_chipArea(new QWidget(this)) {
    // The layout is handed its parent widget and so belongs to m_chipArea; setChipLabels() reaches
    // it through layout().
    if (m_look.grid)
        new MyCardGridLayout(*m_look.grid, m_chipArea);
    else
        new MyWrapLayout(m_chipArea, ChipMetrics::kSpacing, ChipMetrics::kSpacing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(FormMetrics::kMessageSpacing);
    layout->addWidget(m_chipArea);
    layout->addWidget(messageLabel());
    applyStyle();
}

void MyChipSelectorField::setName(const QString &name) {
    setAccessibleName(name);
    m_chipArea->setAccessibleName(name);
}

// Positions are the only link between chips and options: the index captured for each click is the
// one isChosen() and tapped() receive. The subclass must therefore store its new options before
// calling this, since the sync at the end already asks about them.
void MyChipSelectorField::setChipLabels(const QStringList &labels) {
    qDeleteAll(m_chips);
    m_chips.clear();
    for (int index = 0; index < labels.size(); ++index) {
        auto *chip = new MyChip(labels.at(index), m_look.chip, m_chipArea);
        // Grid cells set the chip's size.
        if (m_look.grid)
            chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_chipArea->layout()->addWidget(chip);
        connect(chip, &QAbstractButton::clicked, this, [this, index] {
            // The click may have flipped the chip's own checked state, so the sync follows every
            // tap, even one that left the selection alone. This keeps a tapped single choice
            // checked.
            tapped(index);
            syncChips();
        });
        m_chips.append(chip);
    }
    // The first chip stands for the whole field when a screen reader reads
    // the message.
    describeWith(m_chips.isEmpty() ? nullptr : m_chips.first());
    syncChips();
}

void MyChipSelectorField::syncChips() {
    for (int index = 0; index < m_chips.size(); ++index)
        m_chips.at(index)->setChecked(isChosen(index));
}

bool MyChipSelectorField::validate() {
    // An empty message makes the field optional: it passes with nothing chosen.
    const bool valid = m_emptyMessage.isEmpty() || hasChoice();
    showMessage(valid ? QString() : m_emptyMessage);
    return valid;
}

void MyChipSelectorField::applyStyle() {
    // The message in the small body style, in the theme's error colour.
    styleMessage();
    messageLabel()->setFont(MyTextStyle::bodySmall().font);
}
