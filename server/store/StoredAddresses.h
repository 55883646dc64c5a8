#pragma once

#include "store/Database.h"

#include <string>

// Addresses of files this server stores are written into users and
// workspaces with the server's origin, which changes from run to run when
// the port is picked freely. At start they are moved to the current origin.
class StoredAddresses {
public:
    static void rebase(Database &database, const std::string &publicUrl);
};
