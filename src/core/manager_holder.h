#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/delegate.h"

namespace Torvane::Core {

/// A registry of single instances, looked up by class. It does not own what it holds.
///
/// `GetManager<T>()` returns the first registered object, in registration order, whose dynamic
/// type is a T (the class itself, a base class or an interface). An object registered with a
/// lifetime token is passed over once the token's owner has died; a class with
/// `std::weak_ptr<void> LifetimeToken() const` supplies its token automatically.
/// Main thread only.
class ManagerHolder {
public:
    /// Appends; the same object twice appears twice.
    template <typename T>
    void AddManager(T* manager) {
        AddManager(manager, Engine::Detail::LifetimeTokenOf(manager));
    }

    template <typename T>
    void AddManager(T* manager, std::weak_ptr<void> lifetimeToken) {
        static_assert(std::is_polymorphic_v<T>, "managers are looked up by dynamic type; T needs a virtual function");
        Add(static_cast<void*>(manager), typeid(T), std::move(lifetimeToken));
    }

    /// The first registered live object that is a T, or nullptr.
    template <typename T>
    T* GetManager() const {
        static_assert(std::is_class_v<T>, "managers are looked up by class");
        return static_cast<T*>(Find(typeid(T)));
    }

    template <typename T>
    bool HasManager() const {
        return GetManager<T>() != nullptr;
    }

    void Clear() { managers.clear(); }

    /// Number of registrations, dead ones included.
    std::size_t Count() const { return managers.size(); }

private:
    struct Registration {
        void* object;                  // points at the registered class's part of the object
        const std::type_info* type;    // the class it was registered as
        std::weak_ptr<void> lifetime;
        bool hasLifetime;
    };

    void Add(void* object, const std::type_info& type, std::weak_ptr<void> lifetimeToken);
    void* Find(const std::type_info& wanted) const;

    std::vector<Registration> managers;
};

}  // namespace Torvane::Core
