#pragma once

#include "core/network/http/HttpTypes.h"

struct EncodedBody {
    QByteArray bytes;
    QByteArray contentType; // empty when the body kind implies none
};

// Turns a request body into the bytes sent on the wire.
class HttpBodyEncoder {
public:
    static EncodedBody encode(const HttpBody &body);
    // Multipart with a given boundary, so tests can check the exact bytes.
    static EncodedBody encodeMultipart(const MultipartBody &body, const QByteArray &boundary);
    static QByteArray newBoundary();
};
