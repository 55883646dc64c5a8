#pragma once

#include <memory>

class CancelToken;

// Which owner the remote data sources built now belong to. An owner (a
// page's controller) builds its repositories inside a Binding of its cancel
// token; every data source built meanwhile on this thread takes its HTTP
// modules bound to that token (bind), so each request it ever sends carries
// the token and ends when the owner cancels it.
//
// The binding is read only while data sources are constructed, which never
// awaits: the token then travels with the data source itself, across every
// later co_await. Shared instances (the registry's singletons) are built
// outside any binding.
class RequestScope {
public:
    class Binding {
    public:
        // A null token builds what follows unowned.
        explicit Binding(std::shared_ptr<CancelToken> token);
        ~Binding();
        Binding(const Binding &) = delete;
        Binding &operator=(const Binding &) = delete;

    private:
        std::shared_ptr<CancelToken> m_previous;
    };

    // The token of the innermost binding alive on this thread, or null.
    static const std::shared_ptr<CancelToken> &current();

    // The module itself outside a binding; inside one, a module over the
    // same client whose requests carry the binding's token.
    template <class Module> static std::shared_ptr<Module> bind(std::shared_ptr<Module> module) {
        const std::shared_ptr<CancelToken> &token = current();
        if (!token || !module)
            return module;
        auto bound = std::make_shared<Module>(*module);
        bound->setCancelToken(token);
        return bound;
    }
};
