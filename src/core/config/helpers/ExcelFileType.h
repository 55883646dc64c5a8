#pragma once

#include <QString>

// The kind of workbook exchanged with the server; its name is what the
// server receives as "type".
enum class ExcelFileType { MasterTest, PriceList };

inline QString excelFileTypeName(ExcelFileType type) {
    switch (type) {
    case ExcelFileType::MasterTest:
        return QStringLiteral("MasterTest");
    case ExcelFileType::PriceList:
        return QStringLiteral("PriceList");
    }
    return {};
}
