/*
 * Tests the life of objects and behaviours in the world: creation, waking, starting, updating,
 * disabling and destruction, along with lookups and error handling. Recorders write each hook they
 * receive into a shared journal, and the tests compare it with the exact order they expect.
 * Objects made directly wake their components as soon as these are added, whereas objects built by
 * a prefab wait until the outermost build is complete. Start and Update come only with a stepped
 * frame, so a test often clears the journal first to look at one phase alone.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

std::vector<std::string> journal;

// Writes every hook it receives as "<label>.<Hook>".
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back(label_ + "." + hook); }
    std::string label_;
};

// Checks in Awake that its sibling already exists.
class NeedsSibling : public Behaviour {
public:
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
    bool sawSibling = false;
};

class WorldTest : public EngineFixture {
protected:
    // The journal outlives a single test, so entries from the one before have to be dropped here.
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
};

}  // namespace

// NeedsSibling is added before the Recorder it looks for and still finds it, because no Awake runs
// during the build. The child that is deactivated while building receives nothing until it is
// first activated, and then gets Awake and OnEnable together.
TEST_F(WorldTest, InstantiateWakesOnlyAfterTheWholeTreeExistsInHierarchyOrder) {
    Prefab prefab("Root", [](GameObject& root) {
        root.AddComponent<NeedsSibling>();
        root.AddComponent<Recorder>("root");
        journal.push_back("built root");
        GameObject& child = World::CreateGameObject("Child");
        child.transform().SetParent(&root.transform());
        child.AddComponent<Recorder>("child");
        GameObject& hidden = World::CreateGameObject("Hidden");
        hidden.transform().SetParent(&root.transform());
        hidden.AddComponent<Recorder>("hidden");
        hidden.SetActive(false);
        journal.push_back("built tree");
    });
    GameObject& root = World::Instantiate(prefab);

    EXPECT_EQ(root.name, "Root");
    EXPECT_TRUE(root.GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(journal, (std::vector<std::string>{"built root", "built tree", "root.Awake", "root.OnEnable",
                                                 "child.Awake", "child.OnEnable"}));

    journal.clear();
    Step();
    // Both Start calls come before the first Update, so an Update may rely on the Start of
    // behaviours that woke with it.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update"}));

    journal.clear();
    root.transform().Find("Hidden")->gameObject().SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

// The inner prefab is finished first, yet its behaviour wakes last: waking follows the hierarchy
// from the root down, not the order in which components were added.
TEST_F(WorldTest, PrefabInsidePrefabWakesWithTheOutermostBuild) {
    Prefab inner("Inner", [](GameObject& root) { root.AddComponent<Recorder>("inner"); });
    Prefab outer("Outer", [&](GameObject& root) {
        World::Instantiate(inner, &root.transform());
        journal.push_back("outer built");
        root.AddComponent<Recorder>("outer");
    });
    World::Instantiate(outer);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer built", "outer.Awake", "outer.OnEnable", "inner.Awake",
                                                 "inner.OnEnable"}));
}

TEST_F(WorldTest, AddComponentOnLiveObjectWakesAtOnce) {
    GameObject& go = World::CreateGameObject("Live");
    go.AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    // On an inactive object a new component gets no hook at all, neither when it is added nor in
    // the next frame.
    GameObject& off = World::CreateGameObject("Off");
    off.SetActive(false);
    journal.clear();
    off.AddComponent<Recorder>("b");
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update"}));
}

// Awake and OnEnable already ran when the component was added. The two steps while disabled must
// not use up Start, and enabling alone is not enough while the object is inactive. Once both
// conditions hold, OnEnable comes at once, Start with the next frame, and Awake is not repeated.
TEST_F(WorldTest, StartWaitsUntilTheBehaviourIsEnabledAndItsObjectActive) {
    GameObject& go = World::CreateGameObject("Go");
    auto& r = go.AddComponent<Recorder>("r");
    r.SetEnabled(false);
    go.SetActive(false);
    Step(2);
    journal.clear();
    r.SetEnabled(true);
    Step();
    EXPECT_TRUE(journal.empty()) << "inactive object";
    go.SetActive(true);
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

// Destroy only marks the object: in the following step parent and child still get their Update.
// Then OnDisable runs through the whole tree, child before parent, and OnDestroy follows in the
// same order, so no behaviour is destroyed while another in the tree is still enabled.
TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
    Prefab prefab("Parent", [](GameObject& root) {
        root.AddComponent<Recorder>("parent");
        GameObject& child = World::CreateGameObject("Child");
        child.transform().SetParent(&root.transform());
        child.AddComponent<Recorder>("child");
    });
    GameObject& parent = World::Instantiate(prefab);
    Ref<GameObject> ref(parent);
    Step();
    journal.clear();

    World::Destroy(&parent);
    EXPECT_TRUE(ref) << "alive until the end of the frame";
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.Update", "child.Update", "child.OnDisable",
                                                 "parent.OnDisable", "child.OnDestroy", "parent.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(World::objectCount(), 0u);
}

// OnDestroy is the counterpart of Awake. A behaviour whose object was inactive from the start
// never woke, so it has nothing to undo.
TEST_F(WorldTest, NeverWokenObjectsGetNoOnDestroy) {
    GameObject& go = World::CreateGameObject("Sleeper");
    go.SetActive(false);
    go.AddComponent<Recorder>("s");
    World::DestroyImmediate(&go);
    EXPECT_TRUE(journal.empty());
}

TEST_F(WorldTest, DestroyComponentRemovesOnlyIt) {
    GameObject& go = World::CreateGameObject("Go");
    auto& a = go.AddComponent<Recorder>("a");
    go.AddComponent<Recorder>("b");
    World::Destroy(&a);
    // The component is gone after this step, and the reference a must not be used any more.
    Step();
    EXPECT_EQ(go.GetComponents<Recorder>().size(), 1u);
    // The transform cannot be destroyed by itself; it goes with its object.
    EXPECT_THROW(World::Destroy(&go.transform()), std::invalid_argument);
}

// The child's own flag stays true while its parent is inactive, which is how it knows to come back
// with the parent. Moving an active child under an inactive object disables it just as
// deactivating the parent would.
TEST_F(WorldTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    GameObject& parent = World::CreateGameObject("P");
    GameObject& child = World::CreateGameObject("C");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>("c");
    journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));

    GameObject& off = World::CreateGameObject("Off");
    off.SetActive(false);
    journal.clear();
    child.transform().SetParent(&off.transform());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(WorldTest, FindObjectsOfTypeFollowsCreationOrderAndActivity) {
    GameObject& a = World::CreateGameObject("A");
    GameObject& b = World::CreateGameObject("B");
    GameObject& c = World::CreateGameObject("C");
    // The components are added in the order c, a, b on purpose: the results come as a, b, c, so
    // the age of the objects decides and not that of the components.
    auto& rc = c.AddComponent<Recorder>("c");
    auto& ra = a.AddComponent<Recorder>("a");
    auto& rb = b.AddComponent<Recorder>("b");
    b.SetActive(false);
    EXPECT_EQ(World::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&ra, &rc}));
    EXPECT_EQ(World::FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{&ra, &rb, &rc}));
    EXPECT_EQ(World::FindObjectsOfType<Behaviour>(true).size(), 3u) << "by dynamic type";
}

TEST_F(WorldTest, ComponentLookupsWalkTheHierarchy) {
    GameObject& root = World::CreateGameObject("Root");
    GameObject& mid = World::CreateGameObject("Mid");
    GameObject& leaf = World::CreateGameObject("Leaf");
    mid.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&mid.transform());
    auto& atLeaf = leaf.AddComponent<Recorder>("leaf");
    auto& atRoot = root.AddComponent<NeedsSibling>();
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &atLeaf);
    EXPECT_EQ(leaf.GetComponentInParent<NeedsSibling>(), &atRoot);
    // An inactive object in the middle hides the leaf below it, although the leaf's own flag is
    // still set. Passing true includes it again.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &atLeaf);
    // The search includes the object it starts from: one hit is the component on Root, the other
    // the one on Leaf.
    EXPECT_EQ(root.GetComponentsInChildren<Behaviour>(true).size(), 2u);
}

TEST_F(WorldTest, BadArgumentsAreRejectedWithTheirNames) {
    try {
        World::Instantiate(Prefab());
        // Reached only if no exception was thrown; without it, a missing exception would let the
        // test pass.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("prefab"), std::string::npos);
    }
    GameObject& go = World::CreateGameObject("Layered");
    // 32 and -1 lie just outside the accepted range on either side.
    EXPECT_THROW(go.SetLayer(32), std::invalid_argument);
    EXPECT_THROW(go.SetLayer(-1), std::invalid_argument);
    go.SetLayer(12);
    EXPECT_EQ(go.layer(), 12);
}

TEST_F(WorldTest, FailingBuilderLeavesNothingBehind) {
    Prefab broken("Broken", [](GameObject& root) {
        root.AddComponent<Recorder>("broken");
        // Not attached to the root, so removing the root's tree alone would leave it behind.
        // Everything created during the failed build has to go, and as nothing had woken yet, the
        // journal stays empty too.
        World::CreateGameObject("Orphan");
        throw std::runtime_error("no mesh");
    });
    EXPECT_THROW(World::Instantiate(broken), std::runtime_error);
    EXPECT_EQ(World::objectCount(), 0u);
    EXPECT_TRUE(journal.empty());
}

// Bad is created before Good and its Update throws first, so the entry "good.Update" shows that
// the remaining behaviours were still called. The log must give both the exception text and the
// name of the object.
TEST_F(WorldTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    World::CreateGameObject("Bad").AddComponent<Thrower>();
    World::CreateGameObject("Good").AddComponent<Recorder>("good");
    LogCapture log;
    Step();
    EXPECT_TRUE(log.HasError("boom"));
    EXPECT_TRUE(log.HasError("Bad"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
}

// Pause reaches every listener before quit is sent, in creation order. An inactive object and a
// disabled behaviour are each left out.
TEST_F(WorldTest, ApplicationMessagesReachEnabledBehavioursOfActiveObjects) {
    struct Listener : Behaviour {
        void OnApplicationPause(bool p) override { journal.push_back(name() + (p ? ".pause" : ".resume")); }
        void OnApplicationQuit() override { journal.push_back(name() + ".quit"); }
    };
    World::CreateGameObject("A").AddComponent<Listener>();
    World::CreateGameObject("Off").AddComponent<Listener>().gameObject().SetActive(false);
    World::CreateGameObject("Disabled").AddComponent<Listener>().SetEnabled(false);
    World::CreateGameObject("B").AddComponent<Listener>();
    World::SendApplicationPause(true);
    World::SendApplicationQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.pause", "B.pause", "A.quit", "B.quit"}));
}

TEST_F(WorldTest, ResetTearsDownEveryObjectWithItsHooks) {
    World::CreateGameObject("Keep").AddComponent<Recorder>("k");
    // Surviving a scene load does not protect an object from a reset. It carries no recorder, so
    // only the object count shows that it is gone.
    World::CreateGameObject("Keep").DontDestroyOnLoad();
    journal.clear();
    Engine::Reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(World::objectCount(), 0u);
}

namespace {

// Kept outside the behaviours so that the totals can still be read after their object has been
// destroyed.
struct HookCounts {
    int fixed = 0;
    int update = 0;
    int late = 0;
};

class CountsInBase : public Behaviour {
public:
    // Must be set before the first frame, because Update writes through it unchecked. Setting it
    // after AddComponent is early enough, as adding does not call Update.
    HookCounts* counts = nullptr;
    void Update() override { ++counts->update; }
};
// Overrides nothing itself: the base's Update must still run for it.
class InheritsTheCount : public CountsInBase {};

// The overrides are private, yet a call through Behaviour reaches them, since access is checked
// against the type used for the call. Finding out which hooks a class overrides must not depend on
// their being public.
class HiddenHooks : public Behaviour {
public:
    HookCounts* counts = nullptr;

private:
    void FixedUpdate() override { ++counts->fixed; }
    void LateUpdate() override { ++counts->late; }
};

// Sits first on the object in the test, so the behaviours after it must get their hooks even
// though this one overrides none.
class NoHooks : public Behaviour {};

}  // namespace

TEST_F(WorldTest, FrameHooksReachOverridesInBasesAndNonPublicOnes) {
    HookCounts counts;
    GameObject& go = World::CreateGameObject("hooks");
    go.AddComponent<NoHooks>();
    go.AddComponent<InheritsTheCount>().counts = &counts;
    go.AddComponent<HiddenHooks>().counts = &counts;
    Step(3, 0.02f);
    EXPECT_EQ(counts.update, 3);
    EXPECT_EQ(counts.late, 3);
    // Only a lower bound, because fixed steps follow accumulated time and need not match the three
    // frames one to one.
    EXPECT_GE(counts.fixed, 2);
    World::DestroyImmediate(&go);
    // One more frame after the immediate destruction; a stale entry in the list of hooks to call
    // would raise the count to 4.
    Step(1, 0.02f);
    EXPECT_EQ(counts.update, 3) << "a destroyed behaviour is called no more";
}
