#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Torvane::Engine {

/// The identity and lifetime of a handler, apart from its signature, so that handlers of
/// different signatures can be kept and compared in one list (the event bus does).
///
/// Two delegates are equal when they are bound to the same receiver and the same member
/// function, or are lambdas with the same identity token (or copies of one anonymous lambda
/// delegate), or wrap the same free function. When both carry a lifetime token, the tokens must
/// belong to the same owner too: a new object built at a dead object's address is not the dead
/// one.
class DelegateBase {
public:
    /// An empty delegate ("missing"): subscribing it is an error, invoking it throws.
    bool IsMissing() const { return kind == Kind::Missing; }
    explicit operator bool() const { return !IsMissing(); }
    bool HasLifetimeToken() const { return hasLifetime; }
    /// True once the owner of its lifetime token has died; a dead delegate is never invoked.
    bool IsDead() const { return hasLifetime && lifetime.expired(); }

    friend bool operator==(const DelegateBase& a, const DelegateBase& b) {
        if (a.kind != b.kind) return false;
        switch (a.kind) {
            case Kind::Missing:
                return true;
            case Kind::Member:
            case Kind::FreeFunction:
                if (a.identity != b.identity || *a.targetType != *b.targetType ||
                    std::memcmp(a.target, b.target, kTargetSize) != 0)
                    return false;
                break;
            case Kind::Lambda:
                if (a.identity != b.identity || a.explicitIdentity != b.explicitIdentity ||
                    *a.targetType != *b.targetType)
                    return false;
                break;
        }
        if (a.hasLifetime && b.hasLifetime)
            return !a.lifetime.owner_before(b.lifetime) && !b.lifetime.owner_before(a.lifetime);
        return true;
    }

protected:
    enum class Kind : std::uint8_t { Missing, Member, FreeFunction, Lambda };
    // Member function pointers are two words in the Itanium ABI.
    static constexpr std::size_t kTargetSize = 2 * sizeof(void*);

    void SetLifetime(std::weak_ptr<void> token) {
        // An empty token (never owned anything) means "no token", not "already dead".
        const std::weak_ptr<void> none;
        hasLifetime = token.owner_before(none) || none.owner_before(token);
        lifetime = std::move(token);
    }

    Kind kind = Kind::Missing;
    bool hasLifetime = false;
    bool explicitIdentity = false;
    const void* identity = nullptr;  // member: the receiver; lambda: the identity token
    alignas(void*) unsigned char target[kTargetSize] = {};  // member or free function pointer
    const std::type_info* targetType = nullptr;  // member pointer type, or the signature
    std::shared_ptr<void> state;                 // the lambda object
    std::weak_ptr<void> lifetime;
};

namespace Detail {
template <typename M>
struct MemberClassOf;
template <typename R, typename C>
struct MemberClassOf<R C::*> {
    using type = C;
};

template <typename T>
concept HasLifetimeToken = requires(const T& t) {
    { t.LifetimeToken() } -> std::convertible_to<std::weak_ptr<void>>;
};

template <typename T>
std::weak_ptr<void> LifetimeTokenOf(const T* receiver) {
    if constexpr (HasLifetimeToken<T>)
        return receiver ? std::weak_ptr<void>(receiver->LifetimeToken()) : std::weak_ptr<void>();
    else
        return {};
}
}  // namespace Detail

template <typename Signature>
class Delegate;

/// A handler: a member function bound to a receiver, a free function, or a lambda.
///
/// Bound member functions compare equal by receiver and member, so a freshly made
/// `Delegate(this, &C::OnEvent)` unsubscribes an earlier one. A lambda carries an explicit
/// identity token for the same purpose; without one, only copies of that delegate are equal.
/// An optional lifetime token (`std::weak_ptr<void>`) marks the receiver's life: once it has
/// expired the delegate is dead and invoking it does nothing. A receiver class with
/// `std::weak_ptr<void> LifetimeToken() const` supplies its token automatically.
template <typename... Args>
class Delegate<void(Args...)> : public DelegateBase {
    template <typename F>
    static constexpr bool LambdaLike =
        !std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::remove_cvref_t<F>> &&
        !std::is_member_pointer_v<std::remove_cvref_t<F>> &&
        !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
        std::is_invocable_v<std::remove_cvref_t<F>&, Args...>;

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    Delegate(T* receiver, M member) : Delegate(receiver, member, Detail::LifetimeTokenOf(receiver)) {}

    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    Delegate(T* receiver, M member, std::weak_ptr<void> lifetimeToken) {
        using C = typename Detail::MemberClassOf<M>::type;
        static_assert(std::is_base_of_v<C, std::remove_cv_t<T>>,
                      "the receiver must be of the member function's class");
        static_assert(std::is_invocable_v<M, T*, Args...>,
                      "the member function cannot be called with the delegate's arguments");
        static_assert(sizeof(M) <= kTargetSize, "member function pointer too large");
        if (receiver == nullptr) throw std::invalid_argument("Delegate: receiver is null");
        if (member == nullptr) throw std::invalid_argument("Delegate: member function is null");
        // Identity is the address of the subobject the member belongs to, so the receiver's
        // static type at the call site does not matter.
        const C* asMemberClass = receiver;
        kind = Kind::Member;
        identity = static_cast<const void*>(asMemberClass);
        std::memcpy(target, &member, sizeof(M));
        targetType = &typeid(M);
        invoker = &InvokeMember<C, M>;
        SetLifetime(std::move(lifetimeToken));
    }

    template <typename R, typename... A>
    Delegate(R (*function)(A...)) {
        static_assert(std::is_invocable_v<R (*)(A...), Args...>,
                      "the function cannot be called with the delegate's arguments");
        if (function == nullptr) throw std::invalid_argument("Delegate: function is null");
        using F = R (*)(A...);
        kind = Kind::FreeFunction;
        std::memcpy(target, &function, sizeof(F));
        targetType = &typeid(F);
        invoker = &InvokeFree<F>;
    }

    /// An anonymous lambda delegate: equal only to its own copies.
    template <typename F>
        requires LambdaLike<F>
    Delegate(F&& function) {
        BindLambda(std::forward<F>(function));
        identity = state.get();
    }

    /// A lambda delegate with an identity token: any delegate of the same signature made with
    /// the same token is equal to it.
    template <typename F>
        requires LambdaLike<F>
    Delegate(const void* identityToken, F&& function, std::weak_ptr<void> lifetimeToken = {}) {
        if (identityToken == nullptr) throw std::invalid_argument("Delegate: identity token is null");
        BindLambda(std::forward<F>(function));
        identity = identityToken;
        explicitIdentity = true;
        SetLifetime(std::move(lifetimeToken));
    }

    /// Calls the target; a dead delegate does nothing. Throws std::bad_function_call when missing.
    void operator()(Args... args) const {
        if (kind == Kind::Missing) throw std::bad_function_call();
        if (IsDead()) return;
        // The invoker reads this delegate before the call and never after it, so a handler
        // may destroy or move the delegate that is calling it.
        invoker(*this, std::forward<Args>(args)...);
    }

private:
    template <typename F>
    void BindLambda(F&& function) {
        using Fn = std::remove_cvref_t<F>;
        kind = Kind::Lambda;
        state = std::make_shared<Fn>(std::forward<F>(function));
        targetType = &typeid(void(Args...));
        invoker = &InvokeLambda<Fn>;
    }

    template <typename C, typename M>
    static void InvokeMember(const Delegate& self, Args... args) {
        M member;
        std::memcpy(&member, self.target, sizeof(M));
        auto* receiver = static_cast<C*>(const_cast<void*>(self.identity));
        (receiver->*member)(std::forward<Args>(args)...);
    }

    template <typename F>
    static void InvokeFree(const Delegate& self, Args... args) {
        F function;
        std::memcpy(&function, self.target, sizeof(F));
        function(std::forward<Args>(args)...);
    }

    template <typename Fn>
    static void InvokeLambda(const Delegate& self, Args... args) {
        Fn* function = static_cast<Fn*>(self.state.get());
        (*function)(std::forward<Args>(args)...);
    }

    void (*invoker)(const Delegate&, Args...) = nullptr;
};

template <typename T, typename C, typename R, typename... A, bool N>
Delegate(T*, R (C::*)(A...) noexcept(N)) -> Delegate<void(A...)>;
template <typename T, typename C, typename R, typename... A, bool N>
Delegate(T*, R (C::*)(A...) const noexcept(N)) -> Delegate<void(A...)>;
template <typename T, typename C, typename R, typename... A, bool N>
Delegate(T*, R (C::*)(A...) noexcept(N), std::weak_ptr<void>) -> Delegate<void(A...)>;
template <typename T, typename C, typename R, typename... A, bool N>
Delegate(T*, R (C::*)(A...) const noexcept(N), std::weak_ptr<void>) -> Delegate<void(A...)>;
template <typename R, typename... A>
Delegate(R (*)(A...)) -> Delegate<void(A...)>;

}  // namespace Torvane::Engine
