#pragma once

#include <random>
#include <string>

// Identifiers and secrets. Random ones come from the operating system's
// generator; demo ones from a seeded generator so that demo data repeats.
class Ids {
public:
    // 128 random bits as a UUID-shaped text (version 4).
    static std::string random();
    // 128 random bits as 32 hex digits: session tokens, stored file names.
    static std::string secret();
    // `digits` random decimal digits: one-time codes.
    static std::string digits(int count);
    // A UUID-shaped text from a seeded generator.
    static std::string seeded(std::mt19937_64 &generator);
};
