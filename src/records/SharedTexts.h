#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

// While one list answer is read, equal texts of the fields that repeat from
// row to row (a price list's id in each of its test prices, the few distinct
// preparation instructions) share one QString instead of one copy per row.
// An instance is active on its thread for its lifetime; the texts it keys on
// are views into the JSON being read, which outlives it.
class SharedTexts {
public:
    SharedTexts();
    ~SharedTexts();
    SharedTexts(const SharedTexts &) = delete;
    SharedTexts &operator=(const SharedTexts &) = delete;

    // The text as a QString: shared with an earlier equal text of the active
    // instance, or a new one when no instance is active.
    static QString text(const std::string &utf8);

private:
    QString lookup(const std::string &utf8);

    // Texts that do not repeat stop being remembered past this many.
    static constexpr std::size_t kMaxTexts = 4096;

    std::unordered_map<std::string_view, QString> m_texts;
    SharedTexts *m_outer;
    static thread_local SharedTexts *t_active;
};
