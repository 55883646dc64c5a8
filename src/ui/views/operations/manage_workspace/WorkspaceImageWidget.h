#pragma once

#include "core/config/helpers/FilePickerHelper.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
class MyCircleLoader;
class StorageHelper;
class QToolButton;

// The workspace's picture in a circle with its edit button: the button
// picks a new picture (jpg, png, jpeg), then turns into a save button that
// uploads it and stores its address on the workspace; a clear button drops
// the pick. While the upload runs only a progress circle shows. A failed
// upload keeps the pick, ready to be saved again.
class WorkspaceImageWidget : public QWidget {
    Q_OBJECT
public:
    static inline const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("png"),
                                               QStringLiteral("jpeg")};

    // The picker and the upload come from the service registry.
    explicit WorkspaceImageWidget(ManageWorkspaceController *controller, QWidget *parent = nullptr);

    bool picked() const { return m_picked; }
    bool uploading() const { return m_uploading; }
    const std::optional<PickedFile> &pickedFile() const { return m_file; }
    const QString &extension() const { return m_extension; }

    QWidget *picture() const { return m_picture; }
    QToolButton *editButton() const { return m_editButton; }
    QToolButton *clearButton() const { return m_clearButton; }
    MyCircleLoader *progress() const { return m_progress; }

    // The edit/save button: saves a picked picture, otherwise picks one.
    QCoro::Task<void> press();
    QCoro::Task<void> pick();
    QCoro::Task<void> save();
    void clear();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void place();

    QPointer<ManageWorkspaceController> m_controller;
    std::shared_ptr<FilePickerHelper> m_picker;
    std::shared_ptr<StorageHelper> m_storage;
    bool m_picked = false;
    bool m_uploading = false;
    std::optional<PickedFile> m_file;
    QString m_extension = QStringLiteral("jpg");
    QWidget *m_picture = nullptr;
    QToolButton *m_editButton = nullptr;
    QToolButton *m_clearButton = nullptr;
    MyCircleLoader *m_progress = nullptr;
};
