#pragma once

#include "core/config/helpers/FilePickerHelper.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

// The state of one round picture picker: the picked file, whether one is
// picked, and whether the file dialog is open.
class ImageUploaderController : public QObject {
    Q_OBJECT
public:
    // Runs with the picked file's extension and path, or ("jpg", absent) on reset.
    using Action = std::function<void(const QString &extension, const std::optional<QString> &file)>;
    static inline const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("png"),
                                               QStringLiteral("jpeg")};
    static inline const QString defaultExtension = QStringLiteral("jpg");

    explicit ImageUploaderController(Action action, QObject *parent = nullptr);

    const std::optional<PickedFile> &file() const { return m_file; }
    bool picked() const { return m_picked; }
    bool busy() const { return m_busy; }

    // Opens the file dialog; a chosen file replaces the previous one, a
    // dismissed dialog keeps the picture but clears the picked flag.
    QCoro::Task<void> pickImage();
    void reset();

Q_SIGNALS:
    void changed();

private:
    Action m_action;
    std::optional<PickedFile> m_file;
    bool m_picked = false;
    bool m_busy = false;
};
