#include "core/network/http/RequestScope.h"

#include "core/network/http/CancelToken.h"

namespace {

std::shared_ptr<CancelToken> &innermost() {
    thread_local std::shared_ptr<CancelToken> token;
    return token;
}

} // namespace

RequestScope::Binding::Binding(std::shared_ptr<CancelToken> token)
    : m_previous(std::exchange(innermost(), std::move(token))) {}

RequestScope::Binding::~Binding() {
    innermost() = std::move(m_previous);
}

const std::shared_ptr<CancelToken> &RequestScope::current() {
    return innermost();
}
