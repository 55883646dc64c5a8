#pragma once

#include "ScriptedHttpServer.h"

#include <QList>
#include <QPair>

#include <optional>

// One part of a multipart/form-data body as a server reads it back.
struct FormPart {
    QByteArray disposition; // the content-disposition value as sent
    QByteArray name;
    std::optional<QByteArray> fileName;
    std::optional<QByteArray> contentType;
    QByteArray data;
};

// Reads a multipart/form-data body back into its parts, in order; fails the
// process on a body that is not well formed, so a broken encoder cannot pass.
QList<FormPart> parseMultipart(const ScriptedHttpServer::Request &request);

// "name=value" pairs of the parts, for compact comparisons of text fields.
QList<QPair<QByteArray, QByteArray>> formFields(const QList<FormPart> &parts);
