/*
 * Issues codes and checks them against one entry per phone number, all under one mutex. A later
 * issue() overwrites the code but keeps the send times, so the limit spans successive codes.
 */
#include "sessions/OtpService.h"

#include "store/Ids.h"

OtpService::OtpService(std::optional<std::string> fixedCode, Now now)
    : m_fixedCode(std::move(fixedCode))
    , m_now(std::move(now)) {}

std::optional<std::string> OtpService::issue(const std::string &phoneKey, const std::string &token) {
    const auto now = m_now();
    const std::lock_guard lock(m_mutex);
    Entry &entry = m_entries[phoneKey];
    // Sends at minutes 0, 1, 2, 3 and 4 refuse a sixth at minute 9; at minute 10 the first one
    // drops out and there is room again.
    while (!entry.sends.empty() && entry.sends.front() <= now - kSendWindow)
        entry.sends.pop_front();
    if (static_cast<int>(entry.sends.size()) >= kMaxSends)
        return std::nullopt;
    entry.sends.push_back(now);
    entry.code = m_fixedCode ? *m_fixedCode : Ids::digits(6);
    entry.token = token;
    entry.expires = now + kCodeValidity;
    entry.failures = 0;
    entry.used = false;
    return entry.code;
}

OtpService::Verdict OtpService::check(const std::string &phoneKey, const std::string &code) {
    const auto now = m_now();
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(phoneKey);
    // An entry starts out as used, so one without a live code counts as missing.
    if (found == m_entries.end() || found->second.used)
        return {Outcome::missing, {}};
    Entry &entry = found->second;
    if (entry.failures >= kMaxFailures)
        return {Outcome::locked, {}};
    if (entry.expires <= now)
        return {Outcome::expired, {}};
    // Compares every digit whatever the first difference, so the time taken
    // does not tell how much of a guess was right.
    bool same = code.size() == entry.code.size();
    for (size_t i = 0; i < entry.code.size(); ++i)
        same &= i < code.size() && code[i] == entry.code[i];
    if (!same) {
        ++entry.failures;
        return {entry.failures >= kMaxFailures ? Outcome::locked : Outcome::wrong, {}};
    }
    // Marks the entry instead of erasing it, since its send times must still count.
    entry.used = true;
    return {Outcome::accepted, entry.token};
}
