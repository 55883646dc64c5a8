#pragma once

#include "ui/kit/KeptAction.h"
#include "ui/kit/inputs/MyChipSelectorField.h"

#include <QList>

#include <concepts>
#include <functional>

template <typename T> struct MyChipSelectorSettings {
    using Choice = MyChipSelectorField::Choice;

    QList<T> options;
    std::function<QString(const T &)> label;
    // Options are the same when their ids are equal; without an id
    // function, when the values are equal.
    std::function<QString(const T &)> id;
    Choice choice = Choice::single;
    QList<T> initial;
    QString emptyMessage;
    MyChipSelectorLook look;
    // Off: a tap only reports the option; the owner shows its choice with
    // setSelection (when choosing runs more than a selection change).
    bool followsTap = true;
    // Every tap, with the tapped option.
    std::function<void(const T &)> onTapped;
    // After a tap changed the selection (single choice: also when the
    // selected chip is tapped again), with the whole selection.
    std::function<void(const QList<T> &)> onChanged;
};

// A form field of filter chips over a list of options. Single choice: a
// tap selects its option, and tapping the selected chip keeps it selected.
// Multiple choice: a tap adds or removes its option. Validation fails with
// the empty message while nothing is selected.
template <typename T> class MyChipSelector : public MyChipSelectorField {
public:
    using Settings = MyChipSelectorSettings<T>;

    explicit MyChipSelector(Settings settings, QWidget *parent = nullptr)
        : MyChipSelectorField(settings.choice, settings.emptyMessage, settings.look, parent)
        , m_settings(std::move(settings)) {
        m_selection = m_settings.initial;
        if (m_settings.choice == Choice::single && m_selection.size() > 1)
            m_selection = {m_selection.first()};
        m_starting = m_selection;
        setOptions(m_settings.options);
    }

    const QList<T> &options() const { return m_settings.options; }
    const QList<T> &selection() const { return m_selection; }

    void setOptions(const QList<T> &options) {
        m_settings.options = options;
        QStringList labels;
        for (const auto &option : options)
            labels.append(m_settings.label ? m_settings.label(option) : QString());
        setChipLabels(labels);
    }

    // The owner's selection; no callback runs.
    void setSelection(const QList<T> &selection) {
        m_selection = selection;
        syncChips();
    }

    bool isSelected(const T &option) const {
        for (const auto &chosen : m_selection) {
            if (same(chosen, option))
                return true;
        }
        return false;
    }

    void reset() override {
        setSelection(m_starting);
        showMessage(QString());
    }

    void restart() override {
        m_starting = m_selection;
        showMessage(QString());
    }

protected:
    bool isChosen(int index) const override { return isSelected(m_settings.options.at(index)); }
    bool hasChoice() const override { return !m_selection.isEmpty(); }

    void tapped(int index) override {
        const T option = m_settings.options.at(index);
        runKeptAction(m_settings.onTapped, option);
        if (!m_settings.followsTap)
            return;
        if (m_settings.choice == Choice::single) {
            m_selection = {option};
        } else {
            const auto before = m_selection.size();
            m_selection.removeIf([&](const T &chosen) { return same(chosen, option); });
            if (m_selection.size() == before)
                m_selection.append(option);
        }
        // A copy: the owner may set another selection from its callback.
        const QList<T> chosen = m_selection;
        runKeptAction(m_settings.onChanged, chosen);
    }

private:
    bool same(const T &a, const T &b) const {
        if (m_settings.id)
            return m_settings.id(a) == m_settings.id(b);
        if constexpr (std::equality_comparable<T>)
            return a == b;
        else
            return false;
    }

    Settings m_settings;
    QList<T> m_selection;
    QList<T> m_starting;
};
