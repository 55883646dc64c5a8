#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

// Session tokens. Sign-in opens a token that opens nothing; the verified
// one-time code of its phone turns it into a session, valid for `validity`
// from then on. Tokens live in memory: a restart signs everybody out.
class SessionStore {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // `now` tells the time; tests pass a clock of their own.
    explicit SessionStore(std::chrono::seconds validity, Now now = Clock::now);

    // A new unverified token for the user.
    std::string open(const std::string &userId);
    // The user's newest unverified token that has not expired.
    std::optional<std::string> latestPending(const std::string &userId);
    // Turns an unverified token into a session; false when it has expired.
    bool verify(const std::string &token);
    // The user of a verified, unexpired session token.
    std::optional<std::string> userOf(const std::string &token);
    // Ends every token of the user, waiting or verified: a user switched off
    // must sign in again once switched back on.
    void closeAll(const std::string &userId);

    // An unverified token waits this long for its code.
    static constexpr std::chrono::minutes kPendingValidity{10};
    // Unverified tokens kept per user; a new sign-in drops the oldest.
    static constexpr size_t kMaxPendingPerUser = 5;

private:
    struct Session {
        std::string userId;
        bool verified = false;
        Clock::time_point opened;
        Clock::time_point expires;
    };
    void dropExpired(Clock::time_point now);

    std::chrono::seconds m_validity;
    Now m_now;
    std::mutex m_mutex;
    std::unordered_map<std::string, Session> m_sessions;
};
