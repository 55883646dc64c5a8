/*
 * Keeps waiting and verified tokens in one map guarded by one mutex. A token enters through
 * open(), becomes a session through verify(), and only then does userOf() answer for it. Expired
 * entries are removed just when open() runs, so the other lookups compare the expiry themselves.
 */
#include "sessions/SessionStore.h"

#include "store/Ids.h"

#include <algorithm>
#include <vector>

SessionStore::SessionStore(std::chrono::seconds validity, Now now)
    : m_validity(validity)
    , m_now(std::move(now)) {}

// The caller must hold m_mutex; locking here as well would lock it twice from open().
void SessionStore::dropExpired(Clock::time_point now) {
    std::erase_if(m_sessions, [now](const auto &entry) { return entry.second.expires <= now; });
}

std::string SessionStore::open(const std::string &userId) {
    const auto now = m_now();
    std::string token = Ids::secret();
    const std::lock_guard lock(m_mutex);
    dropExpired(now);
    // Repeated sign-ins keep a few waiting tokens per user, not one each.
    std::vector<std::unordered_map<std::string, Session>::iterator> waiting;
    for (auto entry = m_sessions.begin(); entry != m_sessions.end(); ++entry) {
        if (entry->second.userId == userId && !entry->second.verified)
            waiting.push_back(entry);
    }
    if (waiting.size() >= kMaxPendingPerUser) {
        std::sort(waiting.begin(), waiting.end(),
                  [](const auto &a, const auto &b) { return a->second.opened < b->second.opened; });
        // Leaves one place for the new token: with 5 waiting only index 0 goes, since 0 + 4 < 5
        // but 1 + 4 is not. Erasing from an unordered_map keeps the other iterators valid.
        for (size_t i = 0; i + kMaxPendingPerUser - 1 < waiting.size(); ++i)
            m_sessions.erase(waiting[i]);
    }
    m_sessions[token] = Session{userId, false, now, now + kPendingValidity};
    return token;
}

std::optional<std::string> SessionStore::latestPending(const std::string &userId) {
    const auto now = m_now();
    const std::lock_guard lock(m_mutex);
    const std::string *latest = nullptr;
    Clock::time_point latestOpened;
    for (const auto &[token, session] : m_sessions) {
        if (session.userId == userId && !session.verified && session.expires > now &&
            (!latest || session.opened > latestOpened)) {
            // Points at a key inside the map, so it is copied out before the lock is released.
            latest = &token;
            latestOpened = session.opened;
        }
    }
    return latest ? std::optional<std::string>(*latest) : std::nullopt;
}

bool SessionStore::verify(const std::string &token) {
    const auto now = m_now();
    const std::lock_guard lock(m_mutex);
    const auto found = m_sessions.find(token);
    if (found == m_sessions.end() || found->second.expires <= now)
        return false;
    found->second.verified = true;
    // Counts from now, replacing the short waiting period; verifying a live session again renews
    // it too.
    found->second.expires = now + m_validity;
    return true;
}

std::optional<std::string> SessionStore::userOf(const std::string &token) {
    const auto now = m_now();
    const std::lock_guard lock(m_mutex);
    const auto found = m_sessions.find(token);
    // Reading does not extend the expiry, so a session ends at a fixed time however busy it is.
    if (found == m_sessions.end() || !found->second.verified || found->second.expires <= now)
        return std::nullopt;
    return found->second.userId;
}

void SessionStore::closeAll(const std::string &userId) {
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_sessions, [&userId](const auto &entry) { return entry.second.userId == userId; });
}
