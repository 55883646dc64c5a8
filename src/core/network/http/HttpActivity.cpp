#include "core/network/http/HttpActivity.h"

#include "core/network/http/CancelToken.h"

namespace {

std::shared_ptr<CancelToken> &currentStop() {
    static std::shared_ptr<CancelToken> token = std::make_shared<CancelToken>();
    return token;
}

} // namespace

const std::shared_ptr<CancelToken> &HttpActivity::stopToken() {
    return currentStop();
}

bool HttpActivity::isStopped(const std::shared_ptr<CancelToken> &token) {
    return (token && token->isCancelled()) || currentStop()->isCancelled();
}

void HttpActivity::stopAll() {
    // Still the cancelled token while the aborted requests' coroutines run
    // on, so that whatever they send next is refused; then a fresh one.
    const std::shared_ptr<CancelToken> stopping = currentStop();
    stopping->cancel();
    currentStop() = std::make_shared<CancelToken>();
}
