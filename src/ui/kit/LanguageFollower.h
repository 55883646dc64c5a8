#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Keeps the texts that a widget holds itself (its accessible name, its
// tooltip, a label it set once) in the current language: apply runs now and
// again whenever the widget hears that the language changed.
class LanguageFollower : public QObject {
    Q_OBJECT
public:
    static void follow(QWidget *widget, std::function<void()> apply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LanguageFollower(QWidget *widget, std::function<void()> apply);

    std::function<void()> m_apply;
};
