/*
 * Stores uploaded pictures below the configured files folder and serves them from there. An upload
 * is checked in turn for its application id, form fields, folder names, size and content before
 * anything touches the disk. The extension that imageExtension() derives from the bytes becomes
 * part of the stored name, and serve() turns it back into a content type, so a new format has to
 * be added in both places. Both handlers put client-supplied paths through isSafeRelativePath()
 * before building a file path.
 */
#include "routes/StorageRoutes.h"

#include "http/HttpFailure.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"

#include "records/JsonRead.h"

#include <fstream>
#include <sstream>

void StorageRoutes::install(httplib::Server &server) {
    server.Post("/storage/upload_file", [this](const auto &q, auto &r) { upload(q, r); });
    server.Get(R"(/storage/files/(.+))", [this](const auto &q, auto &r) { serve(q, r); });
}

std::string StorageRoutes::imageExtension(const std::string &bytes) {
    // The size test comes first because compare() throws when the offset lies beyond the end; with
    // it, a file too short for a signature simply does not match. The signatures are passed as C
    // strings, so one holding a zero byte would be cut off there.
    const auto startsWith = [&bytes](std::string_view magic, size_t at = 0) {
        return bytes.size() >= at + magic.size() && bytes.compare(at, magic.size(), magic) == 0;
    };
    if (startsWith("\x89PNG\r\n\x1a\n"))
        return ".png";
    if (startsWith("\xff\xd8\xff"))
        return ".jpg";
    if (startsWith("GIF87a") || startsWith("GIF89a"))
        return ".gif";
    // RIFF is a container that other formats share, WAV among them. Bytes 4 to 7 hold a length
    // that varies, so the format name is looked for at offset 8.
    if (startsWith("RIFF") && startsWith("WEBP", 8))
        return ".webp";
    return {};
}

bool StorageRoutes::isSafeRelativePath(const std::string &path) {
    // Refusing an empty path here also keeps the back() call at the end valid.
    if (path.empty() || path.size() > 300)
        return false;
    std::stringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        // A folder or file name the file system can hold (most allow 255
        // bytes); a longer one would fail when the folders are created.
        if (segment.empty() || segment.front() == '.' || segment.size() > kMaxSegmentChars)
            return false;
        for (char c : segment) {
            // Spelled-out ranges keep the result independent of the locale and refuse backslashes,
            // colons, spaces and non-ASCII bytes.
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == '.' || c == '_' || c == '-';
            if (!allowed)
                return false;
        }
    }
    // getline() yields no empty segment after a final slash: "a/" gives just "a" and passes the
    // loop. "/a" and "a//b" do give an empty segment and are refused there.
    return path.back() != '/';
}

void StorageRoutes::upload(const httplib::Request &request, httplib::Response &response) {
    if (request.get_header_value("appId") != m_context.appId)
        throw HttpFailure::forbidden("This application is not allowed to use the service.");
    if (!request.has_file("file"))
        throw HttpFailure::badRequest("The form field \"file\" is missing.");
    const std::string &bytes = request.get_file_value("file").content;
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object,
    // so the next test covers both bad syntax and a wrong JSON type.
    const nlohmann::json metadata =
        nlohmann::json::parse(RequestReader::formField(request, "metadata"), nullptr, false);
    if (!metadata.is_object())
        throw HttpFailure::badRequest("\"metadata\" must be a JSON object with \"bucketName\" and \"path\".");
    const JsonRead::Fields fields(metadata, "UploadMetadata");
    const std::string bucket = fields.text("bucketName").toStdString();
    const std::string folder = fields.text("path").toStdString();
    // The bucket has to be a single folder while the path may be nested: "lab" with "logos/small"
    // passes, "lab/logos" as the bucket does not.
    if (!isSafeRelativePath(bucket) || bucket.find('/') != std::string::npos || !isSafeRelativePath(folder))
        throw HttpFailure::badRequest(
            "The bucket and folder names may hold letters, digits, '.', '_', '-' and '/' "
            "between folders only.");
    // The limit is 10 << 20, or 10485760 bytes; a picture of exactly that size is accepted.
    if (bytes.size() > kMaxImageBytes)
        throw HttpFailure(413, "The picture is larger than 10 MB.");
    const std::string extension = imageExtension(bytes);
    if (extension.empty())
        throw HttpFailure(415, "The file is not a PNG, JPEG, GIF or WebP picture.");

    // The uploaded name is never used: the stored name is made up here.
    const std::string relative = bucket + "/" + folder + "/" + Ids::secret() + extension;
    const std::filesystem::path target = m_context.filesDir / relative;
    std::filesystem::create_directories(target.parent_path());
    {
        // Binary mode keeps the bytes unchanged on platforms that translate line endings in text
        // files.
        std::ofstream out(target, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot store the uploaded file");
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // The 201 here is a field of the JSON body. The message holds the picture's address, and its
    // part after "/storage/files/" is what serve() receives as match 1.
    body["code"] = 201;
    body["message"] = m_context.publicUrl + "/storage/files/" + relative;
    Reply::json(response, body);
}

void StorageRoutes::serve(const httplib::Request &request, httplib::Response &response) {
    const std::string relative = RequestReader::match(request, 1);
    if (!isSafeRelativePath(relative))
        throw HttpFailure::notFound("No such file.");
    const std::filesystem::path file = m_context.filesDir / relative;
    std::ifstream in(file, std::ios::binary);
    // Opening a folder as a stream can succeed on some systems, so the file type is tested as well
    // as the stream.
    if (!std::filesystem::is_regular_file(file) || !in)
        throw HttpFailure::notFound("No such file.");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string extension = file.extension().string();
    const char *type = extension == ".png"    ? "image/png"
                       : extension == ".jpg"  ? "image/jpeg"
                       : extension == ".gif"  ? "image/gif"
                       : extension == ".webp" ? "image/webp"
                                              : "application/octet-stream";
    response.set_content(bytes.str(), type);
}
