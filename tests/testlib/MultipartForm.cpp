/*
 * Turns a recorded multipart/form-data request back into a list of parts by cutting the body at
 * the boundary given in its content-type header. parseMultipart ends the process through qFatal
 * when that header or the outer delimiters do not fit, then walks from one delimiter to the next.
 * formFields reduces the resulting list to name and content pairs.
 */
#include "MultipartForm.h"

QList<FormPart> parseMultipart(const ScriptedHttpServer::Request &request) {
    const QByteArray type = request.header("content-type");
    if (!type.startsWith("multipart/form-data; boundary="))
        qFatal("not a multipart body: %s", type.constData());
    const QByteArray delimiter = "--" + type.mid(type.indexOf("boundary=") + 9);
    const QByteArray &body = request.body;
    if (!body.startsWith(delimiter + "\r\n") || !body.endsWith(delimiter + "--\r\n"))
        qFatal("multipart body without its delimiters");
    QList<FormPart> parts;
    // The first delimiter has no line break before it, so it is stepped over here. The later ones
    // are found together with their leading CRLF, which keeps that CRLF out of the part's data.
    qsizetype pos = delimiter.size() + 2;
    const QByteArray separator = "\r\n" + delimiter;
    while (pos < body.size()) {
        const qsizetype next = body.indexOf(separator, pos);
        const QByteArray chunk = body.mid(pos, next - pos);
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        FormPart part;
        for (const QByteArray &line : chunk.left(split).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const QByteArray lower = trimmed.toLower();
            if (lower.startsWith("content-disposition:")) {
                part.disposition = trimmed.mid(20).trimmed();
                for (const QByteArray &param : part.disposition.split(';')) {
                    const QByteArray p = param.trimmed();
                    // The value is taken without its quotes: name="file" has 11 characters, so
                    // mid(6, 4) gives file.
                    if (p.startsWith("name="))
                        part.name = p.mid(6, p.size() - 7);
                    else if (p.startsWith("filename="))
                        part.fileName = p.mid(10, p.size() - 11);
                }
            } else if (lower.startsWith("content-type:")) {
                part.contentType = trimmed.mid(13).trimmed();
            }
        }
        part.data = chunk.mid(split + 4);
        parts.append(part);
        pos = next + separator.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // the line break after the delimiter
    }
    return parts;
}

QList<QPair<QByteArray, QByteArray>> formFields(const QList<FormPart> &parts) {
    QList<QPair<QByteArray, QByteArray>> fields;
    for (const FormPart &part : parts)
        fields.append({part.name, part.data});
    return fields;
}
