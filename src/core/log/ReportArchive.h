#pragma once

#include "core/log/ProblemReport.h"

#include <QString>

// Writes a problem report as one .zip archive, a file of each part: the
// format every desktop opens without extra tools and that support teams on
// any system read. Written beside the target and renamed into place, so a
// failed write leaves no half archive under the chosen name.
class ReportArchive {
public:
    // Throws std::runtime_error saying what failed.
    static void write(const QString &path, const ProblemReport &report);
};
