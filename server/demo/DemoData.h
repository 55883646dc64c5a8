#pragma once

#include "store/Database.h"

#include <filesystem>
#include <string>

// Fills an empty database with the same demo platform every time:
// workspaces (some with Arabic names, some inactive or unverified) with
// branches, roles, workspace users, platform users of the four types, the
// master tests catalogue, price lists with test prices, and orders in every
// stage.
class DemoData {
public:
    // False when the database holds data already (it is then left as it is).
    // Profile pictures are written under filesDir and served from publicUrl.
    static bool seed(Database &database, const std::string &publicUrl, const std::filesystem::path &filesDir);
    // The four platform user types; every database needs them.
    static void ensureUserTypes(Database &database);

    // Stored as the console sends them when signing in: the national form
    // with its leading 0.
    static constexpr const char *kAdministratorPhone = "01000000001";
    static constexpr const char *kIncompleteUserPhone = "01000000002";
    // A stored number as a person types it into the login page after its
    // country code +20: without the national leading 0.
    static std::string asTyped(const std::string &storedPhone);

    static constexpr int kWorkspaces = 160;
    static constexpr int kMasterTests = 2500;
    static constexpr int kOrders = 5200;
    static constexpr int kPlatformUsers = 40;
};
