#pragma once

#include <string>

// The profile picture of the demo users: a person's outline on a round
// coloured ground, encoded as a PNG file.
class DemoPicture {
public:
    static constexpr int kSize = 128;

    static std::string png();
};
