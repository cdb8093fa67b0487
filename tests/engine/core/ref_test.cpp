/*
 * Checks that a Ref to an object, a component or an interface reads as null once its target is
 * gone, however it went. The first test runs the same set of refs through four ways of ending the
 * target. The others cover reuse of a freed slot, casts between a component's types, and
 * comparison.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(int amount) = 0;
};

// Has two unrelated bases, so a pointer to its IDamageable part need not equal the pointer to its
// Behaviour part. Refs have to cope with both.
class Target : public Behaviour, public IDamageable {
public:
    void TakeDamage(int amount) override { health -= amount; }
    int health = 10;
};

class Other : public Behaviour {};

using RefTest = EngineFixture;

enum class Ending { Destroy, DestroyImmediate, DestroyComponent, Reset };

}  // namespace

TEST_F(RefTest, EveryKindOfRefReadsAsNoneOnceItsTargetIsGone) {
    for (Ending ending : {Ending::Destroy, Ending::DestroyImmediate, Ending::DestroyComponent, Ending::Reset}) {
        GameObject& go = World::CreateGameObject("Target");
        Target& target = go.AddComponent<Target>();
        Ref<Target> component(target);
        // IDamageable has no link to the engine's own types, so the ref must find the owning
        // component from the interface pointer alone.
        Ref<IDamageable> interface(static_cast<IDamageable*>(&target));
        Ref<GameObject> object(go);
        // Made by converting another ref, so it must follow the same target's life and not that of
        // the ref it came from.
        Ref<Behaviour> base = component;
        std::weak_ptr<void> token = target.LifetimeToken();

        interface->TakeDamage(3);
        EXPECT_EQ(target.health, 7);

        switch (ending) {
            case Ending::Destroy:
                World::Destroy(&go);
                // Destroy only marks the object, and the refs stay usable until the frame run by
                // Step has finished.
                EXPECT_TRUE(component && interface && object) << "alive until the end of the frame";
                Step();
                break;
            case Ending::DestroyImmediate: World::DestroyImmediate(&go); break;
            case Ending::DestroyComponent:
                World::Destroy(&target);
                Step();
                EXPECT_TRUE(object) << "only the component went";
                // The object outlives its component in this case. It is removed here so that the
                // common checks below hold for object too.
                World::DestroyImmediate(&go);
                break;
            case Ending::Reset: Engine::Reset(); break;
        }
        EXPECT_EQ(component.Get(), nullptr);
        EXPECT_EQ(interface.Get(), nullptr);
        EXPECT_EQ(object.Get(), nullptr);
        EXPECT_EQ(base.Get(), nullptr);
        EXPECT_TRUE(token.expired());
        // Get returns null for a dead target, while the arrow operator throws, so a stale call
        // fails loudly and does not dereference null.
        EXPECT_THROW(interface->TakeDamage(1), std::logic_error);
    }
}

TEST_F(RefTest, StaleRefDoesNotSeeANewObjectInTheSameSlot) {
    GameObject& first = World::CreateGameObject("First");
    Ref<GameObject> stale(first);
    World::DestroyImmediate(&first);
    // The freed slot is reused by the next object; the old generation still reads dead.
    GameObject& second = World::CreateGameObject("Second");
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(second).Get(), &second);
}

TEST_F(RefTest, AsCastsBetweenInterfacesOfTheSameComponent) {
    Target& target = World::CreateGameObject("T").AddComponent<Target>();
    Ref<Behaviour> behaviour(target);
    EXPECT_EQ(behaviour.As<IDamageable>().Get(), static_cast<IDamageable*>(&target));
    // Target is not an Other, so the cast gives an empty ref and does not throw.
    EXPECT_EQ(behaviour.As<Other>().Get(), nullptr);
    EXPECT_TRUE(Ref<Target>() == nullptr);
    // A ref made from a reference and one made from a pointer to the same target are equal.
    EXPECT_TRUE(Ref<Target>(target) == Ref<Target>(&target));
}
