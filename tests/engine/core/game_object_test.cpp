/*
 * Checks how component searches walk a small object tree. The fixture labels the components so
 * that a depth-first walk spells "abcde", and the tests compare the concatenated labels. They
 * cover the callback, returned-list and caller-buffer forms, the skipping of inactive subtrees,
 * and a callback that grows the tree during the walk.
 */
#include "engine/core/game_object.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

// Carries one letter, so a visiting order can be compared as a string.
class Tagged : public Behaviour {
public:
    explicit Tagged(std::string n) : label(std::move(n)) {}
    std::string label;
};

class ComponentsInChildrenTest : public EngineFixture {
protected:
    // root(a) -> left(b) -> leaf(c), root -> right(d, e)
    void SetUp() override {
        EngineFixture::SetUp();
        root = &World::CreateGameObject("root");
        left = &World::CreateGameObject("left");
        GameObject& leaf = World::CreateGameObject("leaf");
        right = &World::CreateGameObject("right");
        // left is attached to root before right, and siblings are visited in that order. The
        // letters follow the depth-first order; a breadth-first walk would read "abdec".
        left->transform().SetParent(&root->transform());
        leaf.transform().SetParent(&left->transform());
        right->transform().SetParent(&root->transform());
        root->AddComponent<Tagged>("a");
        left->AddComponent<Tagged>("b");
        leaf.AddComponent<Tagged>("c");
        right->AddComponent<Tagged>("d");
        right->AddComponent<Tagged>("e");
    }
    static std::string Labels(const std::vector<Tagged*>& list) {
        std::string s;
        for (const Tagged* t : list) s += t->label;
        return s;
    }
    GameObject* root = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

}  // namespace

TEST_F(ComponentsInChildrenTest, EveryFormVisitsDepthFirstThisObjectFirst) {
    std::string visited;
    root->ForEachComponentInChildren<Tagged>([&](Tagged& t) { visited += t.label; });
    EXPECT_EQ(visited, "abcde");
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Tagged>()), "abcde");
    // Starts with eight nulls, more than the five results. If the buffer were appended to or only
    // partly overwritten, Labels would dereference a null.
    std::vector<Tagged*> kept{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    root->GetComponentsInChildren<Tagged>(kept);
    EXPECT_EQ(Labels(kept), "abcde") << "the buffer is cleared first";
}

TEST_F(ComponentsInChildrenTest, InactiveSubtreesAreSkippedUnlessAsked) {
    left->SetActive(false);
    std::vector<Tagged*> found;
    root->GetComponentsInChildren<Tagged>(found);
    // Deactivating left removes b and also c, whose own object was never deactivated: an inactive
    // parent hides everything below it.
    EXPECT_EQ(Labels(found), "ade");
    root->GetComponentsInChildren<Tagged>(found, true);
    EXPECT_EQ(Labels(found), "abcde");
    // The starting object gets no exception; when it is inactive the whole search comes back
    // empty.
    root->SetActive(false);
    root->GetComponentsInChildren<Tagged>(found);
    EXPECT_TRUE(found.empty());
}

TEST_F(ComponentsInChildrenTest, ACallbackThatAddsChildrenAndComponentsIsSafe) {
    int calls = 0;
    root->ForEachComponentInChildren<Tagged>([&](Tagged& t) {
        ++calls;
        // Only "d" triggers additions. The new components are labelled "x", so a walk that does
        // visit them cannot grow the tree without end.
        if (t.label != "d") return;
        // Enough additions to move both vectors' storage.
        for (int i = 0; i < 20; ++i) {
            right->AddComponent<Tagged>("x");
            World::CreateGameObject("late").transform().SetParent(&root->transform());
        }
    });
    // Only a lower bound, the five original components. Whether those added during the walk are
    // visited too is deliberately left open.
    EXPECT_GE(calls, 5);
}
