/*
 * Checks that component lookups by class or interface give the same pointers as dynamic_cast, on a
 * first query and on repeated ones. The small classes at the top place interfaces before and after
 * the component base, so a pointer that is not adjusted correctly shows up as a wrong address or
 * number. The tests then go through GetComponent and its relatives on objects and hierarchies, and
 * end with a lookup made from a dying component.
 */
#include "engine/core/component.h"

#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

class IFirst {
public:
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};

class ISecond {
public:
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};

class IShared {
public:
    virtual ~IShared() = default;
};

// The interface listed before the component base sits at a negative offset from it; the
// one after at a positive one.
class Both : public IFirst, public Behaviour, public ISecond {
public:
    explicit Both(int v) : value(v) {}
    int First() const override { return value; }
    // Differs from First() so that a call landing on the wrong interface gives a wrong number.
    int Second() const override { return value * 10; }
    int value;
};

class OnlySecond : public Behaviour, public ISecond {
public:
    int Second() const override { return 7; }
};

// A base and a derived class without interfaces: a DerivedPlain answers to Plain, but a Plain does
// not answer to DerivedPlain.
class Plain : public Behaviour {};
class DerivedPlain : public Plain {};

// IShared reached along two paths: dynamic_cast finds it ambiguous and says no.
class LeftShared : public IShared {};
class RightShared : public IShared {};
class Twice : public Behaviour, public LeftShared, public RightShared {};

class ComponentAsTest : public EngineFixture {};

// Every query must give what dynamic_cast gives, the first time (when the pair of classes is
// learnt) and every time after.
template <typename T>
void ExpectSameAsDynamicCast(const Component& c) {
    // dynamic_cast cannot drop const, so it is removed first for the queries where T is not const.
    auto* expected = dynamic_cast<T*>(const_cast<Component*>(&c));
    for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(c.As<T>(), expected) << "ask " << ask;
}

}  // namespace

TEST_F(ComponentAsTest, InterfacesOnEitherSideOfTheBaseComeBackAtTheirOwnAddress) {
    GameObject& a = World::CreateGameObject("a");
    GameObject& b = World::CreateGameObject("b");
    Both& first = a.AddComponent<Both>(1);
    // A second object of the same class catches a lookup that remembers an address instead of an
    // offset: this one must answer 2 and 20, not 1 and 10.
    Both& second = b.AddComponent<Both>(2);
    for (int ask = 0; ask < 2; ++ask) {
        ASSERT_EQ(a.GetComponent<IFirst>(), static_cast<IFirst*>(&first));
        ASSERT_EQ(a.GetComponent<ISecond>(), static_cast<ISecond*>(&first));
        EXPECT_EQ(a.GetComponent<IFirst>()->First(), 1);
        EXPECT_EQ(a.GetComponent<ISecond>()->Second(), 10);
        EXPECT_EQ(b.GetComponent<IFirst>()->First(), 2);
        EXPECT_EQ(b.GetComponent<ISecond>()->Second(), 20);
        EXPECT_EQ(b.GetComponent<Both>(), &second);
    }
}

TEST_F(ComponentAsTest, EveryQueryAgreesWithDynamicCast) {
    GameObject& go = World::CreateGameObject("mixed");
    go.AddComponent<RectTransform>();
    go.AddComponent<Both>(3);
    go.AddComponent<OnlySecond>();
    go.AddComponent<Plain>();
    go.AddComponent<DerivedPlain>();
    go.AddComponent<Twice>();
    // The list includes the RectTransform, so transform queries meet both hits and misses. A miss
    // must give null on repeated asks as well.
    for (const auto& c : go.components()) {
        SCOPED_TRACE(typeid(*c).name());
        ExpectSameAsDynamicCast<Transform>(*c);
        ExpectSameAsDynamicCast<RectTransform>(*c);
        ExpectSameAsDynamicCast<Behaviour>(*c);
        ExpectSameAsDynamicCast<const Behaviour>(*c);
        ExpectSameAsDynamicCast<IFirst>(*c);
        ExpectSameAsDynamicCast<ISecond>(*c);
        ExpectSameAsDynamicCast<const ISecond>(*c);
        ExpectSameAsDynamicCast<Plain>(*c);
        ExpectSameAsDynamicCast<DerivedPlain>(*c);
        ExpectSameAsDynamicCast<IShared>(*c);
        ExpectSameAsDynamicCast<Twice>(*c);
        EXPECT_EQ(c->As<Component>(), c.get());
    }
}

TEST_F(ComponentAsTest, LookupsFindTheFirstMatchAndSkipTheRest) {
    GameObject& root = World::CreateGameObject("root");
    GameObject& child = World::CreateGameObject("child");
    child.transform().SetParent(&root.transform());
    root.AddComponent<Plain>();
    OnlySecond& onRoot = root.AddComponent<OnlySecond>();
    Both& onChild = child.AddComponent<Both>(4);
    OnlySecond& alsoOnChild = child.AddComponent<OnlySecond>();

    // GetComponent stays on the object itself, so the child's IFirst is not found from the root,
    // and it takes the first match in the order added. GetComponentInParent starts with the child
    // itself, and GetComponentsInChildren counts the root: 1 on the root plus 2 on the child makes
    // 3.
    EXPECT_EQ(root.GetComponent<IFirst>(), nullptr);
    EXPECT_EQ(root.GetComponent<ISecond>(), static_cast<ISecond*>(&onRoot));
    EXPECT_EQ(child.GetComponentInParent<IFirst>(), static_cast<IFirst*>(&onChild));
    EXPECT_EQ(child.GetComponents<ISecond>(),
              (std::vector<ISecond*>{static_cast<ISecond*>(&onChild), static_cast<ISecond*>(&alsoOnChild)}));
    EXPECT_EQ(root.GetComponentsInChildren<ISecond>().size(), 3u);
    EXPECT_EQ(World::FindObjectsOfType<IFirst>(), (std::vector<IFirst*>{static_cast<IFirst*>(&onChild)}));
}

TEST_F(ComponentAsTest, TransformKnowsWhetherItIsARectTransform) {
    GameObject& plain = World::CreateGameObject("plain");
    GameObject& widget = World::CreateGameObject("widget");
    // Takes the place of the transform the object was created with, so transform() below returns
    // this component.
    RectTransform& rect = widget.AddComponent<RectTransform>();
    EXPECT_FALSE(plain.transform().isRectTransform());
    EXPECT_EQ(RectTransform::Of(&plain.transform()), nullptr);
    EXPECT_TRUE(widget.transform().isRectTransform());
    EXPECT_EQ(RectTransform::Of(&widget.transform()), &rect);
    EXPECT_EQ(RectTransform::Of(static_cast<Transform*>(nullptr)), nullptr);
    EXPECT_EQ(widget.GetComponent<RectTransform>(), &rect);
    EXPECT_EQ(plain.GetComponent<RectTransform>(), nullptr);
}

namespace {
// Looks at its neighbours while it dies, as a teardown might.
class LooksAroundWhenDestroyed : public Behaviour {
public:
    explicit LooksAroundWhenDestroyed(bool& sawSecond) : sawSecond_(sawSecond) {}
    // The answer goes to a bool outside the component, since the component is gone by the time the
    // test can look. That bool must outlive it.
    ~LooksAroundWhenDestroyed() override { sawSecond_ = gameObject().GetComponent<ISecond>() != nullptr; }

private:
    bool& sawSecond_;
};
}  // namespace

TEST_F(ComponentAsTest, AComponentDestroyedAloneSeesItsNeighboursWhileItDies) {
    GameObject& go = World::CreateGameObject("go");
    bool sawSecond = false;
    auto& doomed = go.AddComponent<LooksAroundWhenDestroyed>(sawSecond);
    go.AddComponent<Plain>();
    OnlySecond& after = go.AddComponent<OnlySecond>();
    // Just the component dies; the object and its neighbours live on. The wanted neighbour was
    // added after the dying one and must stay reachable during the removal. What remains is the
    // transform, Plain and OnlySecond, three in all.
    World::DestroyImmediate(&doomed);
    EXPECT_TRUE(sawSecond);
    EXPECT_EQ(go.GetComponent<ISecond>(), static_cast<ISecond*>(&after));
    EXPECT_EQ(go.components().size(), 3u);
}
