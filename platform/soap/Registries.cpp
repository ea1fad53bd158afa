#include "platform/soap/Registries.h"

#include <deque>
#include <mutex>

namespace platform::soap {

namespace {

struct Registries {
    TInvokableClassRegistry interfaces;
    TRemotableClassRegistry classes;
    std::deque<Registration> pending;
    std::mutex lock;  // the first use may come from any thread
};

Registries& registries() {
    static Registries all;
    return all;
}

// The registrations taken so far, each once; one that fails leaves the next ones to run.
Registries& registered() {
    Registries& all = registries();
    const std::lock_guard<std::mutex> guard(all.lock);
    while (!all.pending.empty()) {
        const Registration next = std::move(all.pending.front());
        all.pending.pop_front();
        next(all.interfaces, all.classes);
    }
    return all;
}

}  // namespace

TInvokableClassRegistry& InvRegistry() { return registered().interfaces; }

TRemotableClassRegistry& RemClassRegistry() { return registered().classes; }

void RegisterWhenFirstUsed(Registration registration) {
    Registries& all = registries();
    const std::lock_guard<std::mutex> guard(all.lock);
    all.pending.push_back(std::move(registration));
}

}  // namespace platform::soap
