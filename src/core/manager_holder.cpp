#include "core/manager_holder.h"

#include <stdexcept>

#include <cxxabi.h>

namespace Torvane::Core {

namespace {

#if !defined(__GLIBCXX__)
#error "ManagerHolder's run-time class test is written for libstdc++ on the Itanium C++ ABI"
#endif

// What dynamic_cast does, with both classes known only at run time: the registration knows the
// class it was given, the lookup knows the wanted one. A base of the registered class is found
// by the upcast that exception matching uses; a class reachable only through the dynamic type
// (a subclass, or another base of it) by the ABI's own dynamic_cast entry point, which expects
// the wanted class not to be a base of the given one.
void* DynamicCast(void* object, const std::type_info& from, const std::type_info& to) {
    if (from == to) return object;
    const auto* dst = dynamic_cast<const abi::__class_type_info*>(&to);
    const auto* src = dynamic_cast<const abi::__class_type_info*>(&from);
    if (src == nullptr || dst == nullptr) return nullptr;
    void* upcast = object;
    if (from.__do_upcast(dst, &upcast)) return upcast;
    // -1: no hint about how the two classes relate.
    return abi::__dynamic_cast(object, src, dst, -1);
}

}  // namespace

void ManagerHolder::Add(void* object, const std::type_info& type, std::weak_ptr<void> lifetimeToken) {
    if (object == nullptr) throw std::invalid_argument("ManagerHolder.AddManager: manager is null");
    const std::weak_ptr<void> none;
    const bool hasLifetime = lifetimeToken.owner_before(none) || none.owner_before(lifetimeToken);
    managers.push_back(Registration{object, &type, std::move(lifetimeToken), hasLifetime});
}

void* ManagerHolder::Find(const std::type_info& wanted) const {
    for (const Registration& r : managers) {
        if (r.hasLifetime && r.lifetime.expired()) continue;
        if (void* found = DynamicCast(r.object, *r.type, wanted)) return found;
    }
    return nullptr;
}

}  // namespace Torvane::Core
