#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class ImageUploaderController;
class MyButton;

// The picture chooser of the new workspace form: a "Pick image" box while
// no picture is picked, then a round preview of the picked file, which
// picks again when tapped. A dismissed second pick keeps the earlier file:
// the preview always shows the file that will be uploaded.
class WorkspaceImagePicker : public QWidget {
    Q_OBJECT
public:
    // Runs with the picked file's extension and path.
    using Picked = std::function<void(const QString &extension, const QString &file)>;

    explicit WorkspaceImagePicker(Picked picked, QWidget *parent = nullptr);

    ImageUploaderController *controller() const { return m_controller; }
    // The button shown: the "Pick image" box or the preview.
    MyButton *button() const { return m_button; }
    // The previewed file, or none.
    std::optional<QString> previewedFile() const;
    // Puts the texts in the current language.
    void retranslate();

private:
    void rebuild();

    ImageUploaderController *m_controller;
    MyButton *m_button = nullptr;
};
