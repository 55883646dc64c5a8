#pragma once

#include <QCoroTask>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// A file the user picked, with its extension: the text after the last "."
// of its name ("xlsx" for book.final.xlsx; empty when the name has none).
struct PickedFile {
    QFileInfo file;
    QString extension;
};

// Picking one local file (workbooks to import, pictures to upload).
class FilePickerHelper {
public:
    virtual ~FilePickerHelper() = default;

    // Shows the open-file dialog filtered to the given extensions (without
    // dot, e.g. "xlsx"); std::nullopt when it is dismissed.
    virtual QCoro::Task<std::optional<PickedFile>> pickFile(QStringList extensions) = 0;

    // A preview of a picked local picture, filling its area (defined with the
    // widgets, in PickedImageView).
    static QWidget *imageWidget(const PickedFile &file, QWidget *parent = nullptr);
};
