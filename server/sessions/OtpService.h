#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

// One-time codes per phone number. A code is single use, expires after ten
// minutes, and is bound to the sign-in token that was waiting when it was
// sent; ten wrong codes lock the number until a new code is sent. Sending
// is limited per number.
class OtpService {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // With a fixed code every code sent is that code (demos and tests);
    // `now` tells the time.
    explicit OtpService(std::optional<std::string> fixedCode, Now now = Clock::now);

    // A new code for the number, replacing any earlier one. None when the
    // number asked for too many codes lately.
    std::optional<std::string> issue(const std::string &phoneKey, const std::string &token);

    enum class Outcome { accepted, wrong, expired, locked, missing };
    struct Verdict {
        Outcome outcome;
        std::string token; // the sign-in token to verify, when accepted
    };
    Verdict check(const std::string &phoneKey, const std::string &code);

    static constexpr int kMaxFailures = 10;
    static constexpr int kMaxSends = 5;
    static constexpr std::chrono::minutes kSendWindow{10};
    static constexpr std::chrono::minutes kCodeValidity{10};

private:
    struct Entry {
        std::string code;
        std::string token;
        Clock::time_point expires;
        int failures = 0;
        bool used = true;
        std::deque<Clock::time_point> sends;
    };

    std::optional<std::string> m_fixedCode;
    Now m_now;
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
};
