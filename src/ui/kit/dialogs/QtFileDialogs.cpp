#include "ui/kit/dialogs/QtFileDialogs.h"

#include "core/config/helpers/RememberedFolders.h"
#include "core/services/Translator.h"

#include <QCoroSignal>

namespace {

// The dialog has no parent, so nothing but its owner can destroy it while a
// coroutine waits for its answer; it is deleted once control has returned
// to the event loop, never inside its own signal.
std::shared_ptr<QFileDialog> newDialog(const QString &title, QFileDialog::Options options) {
    std::shared_ptr<QFileDialog> dialog(new QFileDialog(nullptr, title),
                                        [](QFileDialog *d) { d->deleteLater(); });
    dialog->setOptions(options);
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

} // namespace

QtFileDialogs::QtFileDialogs(QFileDialog::Options options)
    : m_options(options) {}

QString QtFileDialogs::nameFilter(const QStringList &extensions) {
    if (extensions.isEmpty())
        return QStringLiteral("Files (*)");
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return QStringLiteral("Files (%1)").arg(patterns.join(u' '));
}

QCoro::Task<std::optional<QString>> QtFileDialogs::pickFile(QStringList extensions) {
    return pickFileIn(std::move(extensions), RememberedFolders::defaultFolder());
}

QCoro::Task<std::optional<QString>> QtFileDialogs::pickFolder() {
    return pickFolderIn(RememberedFolders::defaultFolder());
}

QCoro::Task<std::optional<QString>> QtFileDialogs::pickFileIn(QStringList extensions, QString startFolder) {
    const auto self = shared_from_this();
    auto dialog = newDialog(Translator::translate(QStringLiteral("choose_a_file")), m_options);
    dialog->setDirectory(startFolder);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(nameFilter(extensions));
    co_return co_await run(dialog);
}

QCoro::Task<std::optional<QString>> QtFileDialogs::pickFolderIn(QString startFolder) {
    const auto self = shared_from_this();
    auto dialog = newDialog(Translator::translate(QStringLiteral("choose_a_folder")),
                            m_options | QFileDialog::ShowDirsOnly);
    dialog->setDirectory(startFolder);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    co_return co_await run(dialog);
}

QCoro::Task<std::optional<QString>> QtFileDialogs::run(std::shared_ptr<QFileDialog> dialog) {
    dialog->open();
    // The form with a time-out gives an empty answer instead of reading a
    // missing one should the dialog ever go away unanswered.
    const std::optional<int> result =
        co_await qCoro(dialog.get(), &QFileDialog::finished, std::chrono::milliseconds{-1});
    if (!result || *result != QDialog::Accepted)
        co_return std::nullopt;
    const QStringList selected = dialog->selectedFiles();
    if (selected.size() != 1)
        co_return std::nullopt;
    co_return std::optional<QString>(selected.constFirst());
}
