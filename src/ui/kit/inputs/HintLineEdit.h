#pragma once

#include <QLineEdit>

// A line edit whose hint is drawn in its own smaller, muted style while the
// field is empty (a placeholder can only take the field's font).
class HintLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    void setHint(const QString &hint);
    const QString &hint() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_hint;
};
