#include "records/SharedTexts.h"

thread_local SharedTexts *SharedTexts::t_active = nullptr;

namespace {

QString fromUtf8(const std::string &utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

SharedTexts::SharedTexts()
    : m_outer(t_active) {
    t_active = this;
}

SharedTexts::~SharedTexts() {
    t_active = m_outer;
}

QString SharedTexts::text(const std::string &utf8) {
    return t_active ? t_active->lookup(utf8) : fromUtf8(utf8);
}

QString SharedTexts::lookup(const std::string &utf8) {
    const std::string_view key(utf8);
    if (const auto it = m_texts.find(key); it != m_texts.end())
        return it->second;
    QString text = fromUtf8(utf8);
    if (m_texts.size() < kMaxTexts)
        m_texts.emplace(key, text);
    return text;
}
