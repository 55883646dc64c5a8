/*
 * Turns the report's parts into zip entries in a ".part" file beside the target, then moves that
 * file to the chosen name. Every failure travels as an exception up to write(), which removes the
 * partial file and passes the error on.
 */
#include "core/log/ReportArchive.h"

#include <QDateTime>
#include <QFile>

#include <minizip/zip.h>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString &what) {
    throw std::runtime_error(what.toStdString());
}

void addPart(zipFile zip, const ProblemReport::Part &part) {
    zip_fileinfo info{};
    const QDateTime now = QDateTime::currentDateTime();
    info.tmz_date.tm_year = uInt(now.date().year());
    // zlib-style months count from 0, QDate's from 1: January is 1 there and 0 here.
    info.tmz_date.tm_mon = uInt(now.date().month() - 1);
    info.tmz_date.tm_mday = uInt(now.date().day());
    info.tmz_date.tm_hour = uInt(now.time().hour());
    info.tmz_date.tm_min = uInt(now.time().minute());
    info.tmz_date.tm_sec = uInt(now.time().second());
    const QByteArray name = part.fileName.toUtf8();
    const QByteArray text = part.text.toUtf8();
    if (zipOpenNewFileInZip(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION) != ZIP_OK)
        fail(QStringLiteral("cannot add %1 to the archive").arg(part.fileName));
    const bool written = zipWriteInFileInZip(zip, text.constData(), unsigned(text.size())) == ZIP_OK;
    // The entry is closed even after a failed write, and either failure rejects the part.
    if (zipCloseFileInZip(zip) != ZIP_OK || !written)
        fail(QStringLiteral("cannot write %1 into the archive").arg(part.fileName));
}

// The archive written at `partial`; throws, and leaves a half-written file
// for the caller to remove, when a part cannot go in.
void writeZip(const QString &partial, const ProblemReport &report) {
    const QByteArray encoded = QFile::encodeName(partial);
    zipFile zip = zipOpen64(encoded.constData(), APPEND_STATUS_CREATE);
    if (!zip)
        fail(QStringLiteral("cannot create %1").arg(partial));
    try {
        for (const ProblemReport::Part &part : report.parts())
            addPart(zip, part);
    } catch (...) {
        // Releases the file handle before the error leaves, since the caller then deletes the
        // file.
        zipClose(zip, nullptr);
        throw;
    }
    // Closing writes the zip's central directory, so an archive is complete only once this
    // succeeds.
    if (zipClose(zip, nullptr) != ZIP_OK)
        fail(QStringLiteral("cannot finish %1").arg(partial));
}

} // namespace

void ReportArchive::write(const QString &path, const ProblemReport &report) {
    const QString partial = path + QStringLiteral(".part");
    // Clears a leftover of an earlier, interrupted run.
    QFile::remove(partial);
    try {
        writeZip(partial, report);
        // QFile::rename refuses to overwrite, so an existing target has to go first, and only once
        // the new archive is complete.
        if (QFile::exists(path) && !QFile::remove(path))
            fail(QStringLiteral("cannot replace %1").arg(path));
        if (!QFile::rename(partial, path))
            fail(QStringLiteral("cannot rename %1 to %2").arg(partial, path));
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}
