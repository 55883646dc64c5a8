/*
 * Shows one button whose look follows the controller's picked file, and starts a pick when it is
 * pressed. The controller holds the file and the busy state; each change it signals runs rebuild,
 * which replaces the button. The pick's result goes to the form through the callback given to the
 * constructor.
 */
#include "ui/views/operations/forms/WorkspaceImagePicker.h"

#include "core/async/Detached.h"
#include "core/config/helpers/FilePickerHelper.h"
#include "core/services/Translator.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyContainer.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/account/ImageUploaderController.h"
#include "ui/views/operations/forms/FormPageMetrics.h"

#include <QHBoxLayout>
#include <QRegion>

namespace {

const QString pickKey = QStringLiteral("pick_image");
const QString changeKey = QStringLiteral("change_image");

} // namespace

WorkspaceImagePicker::WorkspaceImagePicker(Picked picked, QWidget *parent)
    : QWidget(parent)
    , m_controller(new ImageUploaderController(
          [picked = std::move(picked)](const QString &extension, const std::optional<QString> &file) {
              // A result without a file is dropped, so the form keeps the file it was last told
              // of.
              if (picked && file)
                  picked(extension, *file);
          },
          this)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    connect(m_controller, &ImageUploaderController::changed, this, &WorkspaceImagePicker::rebuild);
    rebuild();
}

std::optional<QString> WorkspaceImagePicker::previewedFile() const {
    if (const auto &file = m_controller->file())
        return file->file.absoluteFilePath();
    return std::nullopt;
}

void WorkspaceImagePicker::rebuild() {
    // The button being replaced may be the one whose click led here, so it is deleted later, from
    // the event loop. Until then it is still a child of the picker, hence the hide.
    if (m_button) {
        layout()->removeWidget(m_button);
        m_button->hide();
        m_button->deleteLater();
    }
    const auto pick = [controller = m_controller] {
        startDetached(controller->pickImage(), QStringLiteral("Picking the workspace picture"));
    };
    if (const auto &file = m_controller->file()) {
        const int side = FormPageMetrics::pictureSize;
        QWidget *preview = FilePickerHelper::imageWidget(*file);
        preview->setFixedSize(side, side);
        // Cuts the 80 by 80 square to a circle; the button's radius of 80 / 2 = 40 follows the
        // same outline.
        preview->setMask(QRegion(0, 0, side, side, QRegion::Ellipse));
        MyButton::Options flat;
        flat.type = MyButtonType::text;
        flat.borderRadius = side / 2;
        m_button = new MyButton(preview, pick, flat);
        m_button->setAccessibleName(Translator::translate(changeKey));
        m_button->setToolTip(m_button->accessibleName());
    } else {
        auto *label = MyText::bodyMedium(Translator::translate(pickKey));
        MyContainer::Options box;
        box.bordered = true;
        box.padding = MySpacing::xy(FormPageMetrics::pickBoxPaddingX, FormPageMetrics::pickBoxPaddingY);
        m_button = MyButton::text(new MyContainer(label, box), pick);
        m_button->setAccessibleName(label->text());
    }
    // Read once per build: a later change of the busy state reaches the button only through
    // another rebuild.
    m_button->setEnabled(!m_controller->busy());
    layout()->addWidget(m_button);
    layout()->setAlignment(m_button, Qt::AlignLeading);
    // A child added to a shown picker would show only later.
    m_button->setVisible(true);
}

// Texts are translated while the button is built, so a new build changes the language. The picked
// file lives in the controller and survives it.
void WorkspaceImagePicker::retranslate() {
    rebuild();
}
