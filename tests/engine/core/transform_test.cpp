/*
 * Tests the transform hierarchy: how local values combine with the parent's into world values,
 * what reparenting keeps, and how the child list behaves. Most cases use a parent that is moved,
 * turned and scaled at once, so that a step left out or applied in the wrong order changes the
 * result. The last cases cover replacing an object's transform and reserving room for children.
 */
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

// Compares with a tolerance, since rotations go through floating-point arithmetic and seldom give
// exact values.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public EngineFixture {
protected:
    // A parent at (10,0,0), turned 90 degrees to the right and scaled 2.
    Transform& MakeParent() {
        Transform& p = World::CreateGameObject("Parent").transform();
        p.SetPosition({10, 0, 0});
        p.SetEulerAngles({0, 90, 0});
        p.SetLocalScale({2, 2, 2});
        return p;
    }
};

}  // namespace

TEST_F(TransformTest, ChildWorldValuesComposeThroughTheParent) {
    Transform& parent = MakeParent();
    Transform& child = World::CreateGameObject("Child").transform();
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // Scale first, then rotation, then position: (0,0,1) doubles to (0,0,2), turns right to
    // (2,0,0) and moves to (12,0,0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    ExpectNear(parent.TransformPoint(parent.InverseTransformPoint({3, 4, 5})), {3, 4, 5});

    // The way back: the offset from the parent is (0,0,-4), which unturned is (4,0,0) and halved
    // is (2,0,0).
    child.SetPosition({10, 0, -4});
    ExpectNear(child.localPosition(), {2, 0, 0});  // local +x faces world -z
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
    Transform& parent = MakeParent();
    Transform& kept = World::CreateGameObject("Kept").transform();
    kept.SetPosition({1, 2, 3});
    // By default the world values are kept, so the local ones must be recomputed; under a parent
    // of scale 2 the local scale becomes 0.5. Passing false keeps the local numbers and lets the
    // object move in the world.
    kept.SetParent(&parent);
    ExpectNear(kept.position(), {1, 2, 3});
    ExpectNear(kept.lossyScale(), {1, 1, 1});
    EXPECT_LT(Quaternion::Angle(kept.rotation(), Quaternion::identity()), 0.01f);

    Transform& local = World::CreateGameObject("Local").transform();
    local.SetPosition({1, 2, 3});
    local.SetParent(&parent, false);
    ExpectNear(local.localPosition(), {1, 2, 3});

    kept.SetParent(nullptr);
    ExpectNear(kept.position(), {1, 2, 3});
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_EQ(parent.GetChild(0), &local);
}

// A cycle would make every walk up the parents endless. The refused calls must leave both links as
// they were.
TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRejected) {
    Transform& a = World::CreateGameObject("A").transform();
    Transform& b = World::CreateGameObject("B").transform();
    b.SetParent(&a);
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_THROW(a.GetChild(1), std::invalid_argument);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    Transform& t = World::CreateGameObject("Eye").transform();
    t.SetPosition({0, 0, 0});
    t.LookAt(Vector3{5, 0, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    t.LookAt(Vector3{0, 0, 0});  // its own position: no change
    ExpectNear(t.forward(), {1, 0, 0});
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& p = World::CreateGameObject("P").transform();
    Transform& a = World::CreateGameObject("A").transform();
    Transform& b = World::CreateGameObject("B").transform();
    a.SetParent(&p);
    b.SetParent(&p);
    b.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_EQ(p.Find("A"), &a);
    EXPECT_EQ(p.Find("Z"), nullptr);
}

// Adding a component derived from Transform swaps out the object's existing one, and the parent
// link, place among siblings, children and local values move over to it. References to the former
// transform are invalid afterwards and must be fetched again from the object. A second such
// component is refused.
TEST_F(TransformTest, ADerivedTransformReplacesTheDefaultInPlace) {
    struct Panel : Transform {
        float width = 0.0f;
    };
    Transform& parent = World::CreateGameObject("Canvas").transform();
    GameObject& go = World::CreateGameObject("Panel");
    Transform& child = World::CreateGameObject("Label").transform();
    go.transform().SetParent(&parent);
    child.SetParent(&go.transform());
    go.transform().SetLocalPosition({1, 2, 3});
    Ref<Transform> old(go.transform());

    Panel& panel = go.AddComponent<Panel>();
    EXPECT_EQ(&go.transform(), &panel);
    EXPECT_EQ(go.GetComponent<Transform>(), &panel);
    EXPECT_EQ(panel.parent(), &parent);
    EXPECT_EQ(parent.GetChild(0), &panel);
    EXPECT_EQ(child.parent(), &panel);
    ExpectNear(panel.localPosition(), {1, 2, 3});
    EXPECT_FALSE(old) << "the replaced transform is gone";
    EXPECT_THROW(go.AddComponent<Panel>(), std::invalid_argument);
}

TEST_F(TransformTest, ReservedChildrenComeAndGoWithoutMovingTheList) {
    Transform& target = World::CreateGameObject("Target").transform();
    World::CreateGameObject("Body").transform().SetParent(&target, false);
    // Room for three has to come on top of Body, as the list grows to four entries in each round.
    target.ReserveChildren(3);
    // The address of the list's storage; if it is unchanged after two rounds, attaching and
    // detaching caused no reallocation.
    const Transform* const* before = target.children().data();
    Transform* stuck[3];
    for (int round = 0; round < 2; ++round) {
        // Iterates by reference so that the new pointers land in the array, where the second loop
        // finds them for detaching.
        for (Transform*& arrow : stuck) {
            arrow = &World::CreateGameObject("Arrow").transform();
            arrow->SetParent(&target, true);
        }
        for (Transform* arrow : stuck) arrow->SetParent(nullptr, true);
    }
    EXPECT_EQ(target.children().data(), before);
    EXPECT_EQ(target.childCount(), 1);
    EXPECT_EQ(target.GetChild(0)->name(), "Body");
}
