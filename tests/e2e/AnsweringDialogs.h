#pragma once

#include "core/config/helpers/FileDialogs.h"

#include <QCoroTask>

#include <optional>

// File dialogs that answer with a prepared file, or are dismissed.
class AnsweringDialogs : public FileDialogs {
public:
    explicit AnsweringDialogs(std::optional<QString> answer = std::nullopt)
        : m_answer(std::move(answer)) {}
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return m_answer; }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }

private:
    std::optional<QString> m_answer;
};
