/*
 * Replaces the origin of stored file addresses in users and workspaces and keeps the path from
 * /storage/files/ on.
 */
#include "store/StoredAddresses.h"

void StoredAddresses::rebase(Database &database, const std::string &publicUrl) {
    // Only loopback origins of this server: an address elsewhere is kept.
    const char *const statements[] = {
        "UPDATE users SET image_url = ?1 || substr(image_url, instr(image_url, '/storage/files/'))"
        " WHERE image_url LIKE 'http://127.0.0.1:%/storage/files/%'",
        "UPDATE workspaces SET image_url = ?1 || substr(image_url, instr(image_url, '/storage/files/'))"
        " WHERE image_url LIKE 'http://127.0.0.1:%/storage/files/%'"};
    for (const char *sql : statements) {
        auto update = database.prepare(sql);
        // The kept part begins with a slash, so publicUrl must not end in one.
        update.bind(1, publicUrl);
        update.run();
    }
}
