/*
 * Checks what makes two delegates the same handler and when a call goes through. Identity comes
 * from the receiver and member, the function address, or an explicit token; a lambda given without
 * a token equals only copies of its own delegate. The later tests add lifetime tokens: while the
 * token's owner lives the call is delivered, and afterwards the delegate reports itself dead and
 * calling it does nothing. Event relies on this equality to find the handler to unsubscribe.
 */
#include "engine/core/delegate.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace Torvane::Engine {
namespace {

struct Receiver {
    int hits = 0;
    int last = 0;
    void OnValue(int v) { ++hits; last = v; }
    // Shares OnValue's signature, so an inequality between the two can only come from the member
    // pointer.
    void OnOther(int v) { last = -v; }
    void OnConst(int) const {}
    virtual void OnVirtual(int v) { last = v; }
    virtual ~Receiver() = default;
};

struct DerivedReceiver : Receiver {
    void OnVirtual(int v) override { last = v * 10; }
};

// A receiver that exposes LifetimeToken itself, so a delegate built from it gets a token without
// being passed one. Resetting life expires that token although the object still exists.
struct WithToken {
    std::shared_ptr<int> life = std::make_shared<int>(0);
    int hits = 0;
    std::weak_ptr<void> LifetimeToken() const { return life; }
    void OnValue(int) { ++hits; }
};

// Namespace-level because a free function has no receiver to count on; a test that reads it must
// zero it first.
int freeHits = 0;
void FreeHandler(int) { ++freeHits; }
void OtherFreeHandler(int) {}

TEST(Delegate, FreshlyMadeMemberDelegatesCompareEqual) {
    Receiver r;
    EXPECT_EQ(Delegate(&r, &Receiver::OnValue), Delegate(&r, &Receiver::OnValue));
    EXPECT_EQ(Delegate(&r, &Receiver::OnConst), Delegate(&r, &Receiver::OnConst));
    EXPECT_EQ(Delegate(&r, &Receiver::OnVirtual), Delegate(&r, &Receiver::OnVirtual));
    EXPECT_EQ(Delegate<void(int)>(&FreeHandler), Delegate<void(int)>(&FreeHandler));
}

TEST(Delegate, DifferentReceiverOrMemberIsNotEqual) {
    Receiver a, b;
    EXPECT_FALSE(Delegate(&a, &Receiver::OnValue) == Delegate(&b, &Receiver::OnValue));
    EXPECT_FALSE(Delegate(&a, &Receiver::OnValue) == Delegate(&a, &Receiver::OnOther));
    EXPECT_FALSE(Delegate<void(int)>(&FreeHandler) == Delegate<void(int)>(&OtherFreeHandler));
    EXPECT_FALSE(Delegate<void(int)>() == Delegate(&a, &Receiver::OnValue));
}

TEST(Delegate, ReceiverStaticTypeDoesNotChangeIdentity) {
    DerivedReceiver d;
    Receiver* asBase = &d;
    // Both delegates name the same object and member, one through the derived pointer and one
    // through the base. They must match, or a handler subscribed from derived code could not be
    // removed from base code.
    const Delegate<void(int)> viaDerived(&d, &Receiver::OnValue);
    const Delegate<void(int)> viaBase(asBase, &Receiver::OnValue);
    EXPECT_EQ(viaDerived, viaBase);
}

TEST(Delegate, VirtualMemberCallsTheOverride) {
    DerivedReceiver d;
    Delegate<void(int)> handler(&d, &Receiver::OnVirtual);
    // OnVirtual is named through Receiver, yet dispatch stays virtual: 3 becomes 30 through the
    // override, where the base version would store 3.
    handler(3);
    EXPECT_EQ(d.last, 30);
}

TEST(Delegate, LambdaIdentityToken) {
    int token1 = 0, token2 = 0;
    int hits = 0;
    const Delegate<void(int)> a(&token1, [&hits](int) { ++hits; });
    // Its body differs from that of a, yet the two compare equal, since with a token the callable
    // takes no part in identity.
    const Delegate<void(int)> b(&token1, [](int) {});
    const Delegate<void(int)> c(&token2, [](int) {});
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    // The same token on another signature is another handler.
    const Delegate<void(float)> d(&token1, [](float) {});
    // The two signatures are different Delegate types, so the comparison goes through their common
    // base.
    EXPECT_FALSE(static_cast<const DelegateBase&>(a) == static_cast<const DelegateBase&>(d));
    a(1);
    EXPECT_EQ(hits, 1);
}

TEST(Delegate, AnonymousLambdaEqualsOnlyItsCopies) {
    const Delegate<void(int)> a([](int) {});
    const Delegate<void(int)> copy = a;
    const Delegate<void(int)> other([](int) {});
    EXPECT_EQ(a, copy);
    EXPECT_FALSE(a == other);
}

TEST(Delegate, EmptyIsMissingAndThrowsWhenCalled) {
    const Delegate<void(int)> empty;
    const Delegate<void(int)> null = nullptr;
    EXPECT_TRUE(empty.IsMissing());
    EXPECT_TRUE(null.IsMissing());
    EXPECT_FALSE(static_cast<bool>(empty));
    EXPECT_THROW(empty(1), std::bad_function_call);
}

TEST(Delegate, NullReceiverOrTokenIsRejectedByName) {
    Receiver* none = nullptr;
    try {
        Delegate<void(int)> d(none, &Receiver::OnValue);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("receiver"), std::string::npos);
    }
    try {
        // The cast gives the null a pointer type, so the argument is taken as an identity token
        // that happens to be null.
        Delegate<void(int)> d(static_cast<const void*>(nullptr), [](int) {});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("identity"), std::string::npos);
    }
}

TEST(Delegate, DeadReceiverIsSkipped) {
    Receiver r;
    auto life = std::make_shared<int>(0);
    Delegate<void(int)> handler(&r, &Receiver::OnValue, life);
    handler(1);
    EXPECT_EQ(r.hits, 1);
    EXPECT_FALSE(handler.IsDead());
    // This drops the last owner, which works only because the delegate observes life without
    // sharing ownership. The receiver r is still alive, so the unchanged hit count shows that the
    // token alone decides.
    life.reset();
    EXPECT_TRUE(handler.IsDead());
    handler(2);
    EXPECT_EQ(r.hits, 1);
}

TEST(Delegate, EmptyLifetimeTokenMeansNoToken) {
    Receiver r;
    // A weak_ptr that never had an owner also reports expired. It has to be told apart from one
    // whose owner died, or this handler would be skipped from the start.
    Delegate<void(int)> handler(&r, &Receiver::OnValue, std::weak_ptr<void>());
    EXPECT_FALSE(handler.HasLifetimeToken());
    handler(1);
    EXPECT_EQ(r.hits, 1);
}

TEST(Delegate, ReceiverWithLifetimeTokenSuppliesItItself) {
    WithToken w;
    Delegate handler(&w, &WithToken::OnValue);
    EXPECT_TRUE(handler.HasLifetimeToken());
    handler(1);
    w.life.reset();
    handler(2);
    EXPECT_EQ(w.hits, 1);
}

TEST(Delegate, NewObjectAtADeadObjectsAddressIsAnotherHandler) {
    Receiver r;
    auto oldLife = std::make_shared<int>(0);
    auto newLife = std::make_shared<int>(0);
    const Delegate<void(int)> old(&r, &Receiver::OnValue, oldLife);
    // Receiver and member are identical in both delegates, so only the lifetime token can separate
    // the dead handler from the new one.
    oldLife.reset();
    const Delegate<void(int)> fresh(&r, &Receiver::OnValue, newLife);
    EXPECT_FALSE(old == fresh);
    EXPECT_EQ(fresh, Delegate<void(int)>(&r, &Receiver::OnValue, newLife));
}

TEST(Delegate, FreeFunctionIsCalled) {
    freeHits = 0;
    Delegate handler(&FreeHandler);
    handler(1);
    EXPECT_EQ(freeHits, 1);
}

}  // namespace
}  // namespace Torvane::Engine
