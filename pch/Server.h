// Third-party headers precompiled once for the local server: the records'
// headers, the HTTP server and SQLite.
#pragma once

#include "Records.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include <httplib.h>
#include <sqlite3.h>
