/*
 * Sets status, content type and body for the kinds of answer the routes give. JSON and text are
 * held whole in the response, while a workbook is read from disk piece by piece as the client
 * takes it.
 */
#include "http/Reply.h"

#include <fstream>
#include <memory>

void Reply::json(httplib::Response &response, const nlohmann::ordered_json &body, int status) {
    response.status = status;
    // Bytes that are not valid UTF-8 become the replacement character; by default dump() would
    // throw on them and the whole answer would be lost.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json");
}

void Reply::text(httplib::Response &response, const std::string &body, int status) {
    response.status = status;
    response.set_content(body, "text/plain; charset=utf-8");
}

nlohmann::ordered_json Reply::page(nlohmann::ordered_json rows, std::int64_t total) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["content"] = std::move(rows);
    body["totalElements"] = total;
    return body;
}

void Reply::done(httplib::Response &response) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["status"] = "OK";
    json(response, body);
}

// The file must be complete by now, as its size is fixed here as the length of the answer. It is
// used up by this one download.
void Reply::workbook(httplib::Response &response, std::filesystem::path file) {
    // Shared by the two callbacks below, which run after this function has returned.
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    const auto size = static_cast<size_t>(std::filesystem::file_size(file));
    response.status = 200;
    response.set_header("Content-Disposition", "attachment; filename=\"export.xlsx\"");
    response.set_content_provider(
        size, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
        [stream](size_t offset, size_t length, httplib::DataSink &sink) {
            char buffer[64 * 1024];
            stream->seekg(static_cast<std::streamoff>(offset));
            // At most 64 KiB a call: a file of 150,000 bytes goes out as 65,536, 65,536 and
            // 18,928.
            const auto chunk = std::min(length, sizeof buffer);
            stream->read(buffer, static_cast<std::streamsize>(chunk));
            const auto got = stream->gcount();
            // Returning false breaks off the transfer, since the promised length can no longer be
            // met.
            if (got <= 0)
                return false;
            return sink.write(buffer, static_cast<size_t>(got));
        },
        [stream, file](bool) {
            // Runs whether or not the transfer succeeded. The stream is closed first because
            // Windows doesn't remove an open file, and a failed removal is ignored as the answer
            // is already over.
            stream->close();
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        });
}
