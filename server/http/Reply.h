#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

// Writing answers: JSON documents, plain-text ids and messages.
class Reply {
public:
    static void json(httplib::Response &response, const nlohmann::ordered_json &body, int status = 200);
    static void text(httplib::Response &response, const std::string &body, int status = 200);
    // {"content": rows, "totalElements": total}: the paged answer.
    static nlohmann::ordered_json page(nlohmann::ordered_json rows, std::int64_t total);
    // The small object that writes answer when the console reads nothing.
    static void done(httplib::Response &response);
    // Streams a finished workbook in chunks and removes the file afterwards,
    // so an answer of any size never sits whole in memory.
    static void workbook(httplib::Response &response, std::filesystem::path file);
};
