/*
 * Passes outcome messages to one process-wide sink: the show functions pack their arguments into a
 * Message, and the sink runs synchronously before they return.
 */
#include "core/services/SnackBarService.h"

SnackBarService::Sink &SnackBarService::sink() {
    // Built on first use, so it exists whichever of the functions is called first.
    static Sink installed;
    return installed;
}

void SnackBarService::setSink(Sink value) {
    sink() = std::move(value);
}

bool SnackBarService::hasSink() {
    return static_cast<bool>(sink());
}

void SnackBarService::show(Message message) {
    // A copy: the sink may replace itself while it runs.
    const Sink current = sink();
    if (current)
        current(message);
}

void SnackBarService::showSuccess(const QString &message, int durationInSec) {
    show({Kind::success, message, durationInSec});
}

void SnackBarService::showError(const QString &message, int durationInSec) {
    show({Kind::error, message, durationInSec});
}

void SnackBarService::showInformation(const QString &message, int durationInSec) {
    show({Kind::information, message, durationInSec});
}
