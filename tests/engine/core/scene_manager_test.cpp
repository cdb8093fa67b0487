/*
 * Tests asynchronous scene loading together with the registry that maps scene names and build
 * indices to builder functions. A load request returns an operation that advances as frames are
 * stepped; at the end the old objects are destroyed, the builder runs and its behaviours wake.
 * Markers write their hooks to a journal, from which the tests read the order of that swap. The
 * registry is filled again for each test, as its contents decide the build indices.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

std::vector<std::string> journal;

class Marker : public Behaviour {
public:
    void Awake() override { journal.push_back(name() + ".Awake"); }
    void Start() override { journal.push_back(name() + ".Start"); }
    void OnDestroy() override { journal.push_back(name() + ".OnDestroy"); }
};

class SceneManagerTest : public EngineFixture {
protected:
    // Registration order gives the build index: MainMenu becomes 0, MainScene 1, and the next
    // scene a test adds becomes 2.
    void SetUp() override {
        EngineFixture::SetUp();
        SceneRegistry::Clear();
        journal.clear();
        SceneRegistry::Register("MainMenu", [] { World::CreateGameObject("Menu").AddComponent<Marker>(); });
        SceneRegistry::Register("MainScene", [] {
            GameObject& field = World::CreateGameObject("Field");
            field.AddComponent<Marker>();
            // Its sibling already exists when it wakes.
            World::CreateGameObject("Castle").AddComponent<Marker>();
        });
    }
    void TearDown() override {
        SceneRegistry::Clear();
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(SceneManagerTest, LoadProgressesOverFramesThenSwapsTheScene) {
    GameObject& keeper = World::CreateGameObject("Keeper");
    keeper.AddComponent<Marker>();
    keeper.DontDestroyOnLoad();
    GameObject& child = World::CreateGameObject("KeeperChild");
    child.transform().SetParent(&keeper.transform());
    World::CreateGameObject("Old").AddComponent<Marker>();
    Ref<GameObject> keptChild(child);
    // Lets the pending Start calls of Keeper and Old run now, so that after the clear the journal
    // holds only what the load causes.
    Step();
    journal.clear();

    AsyncOperation op = SceneManager::LoadSceneAsync("MainScene");
    ASSERT_TRUE(op);
    EXPECT_EQ(op.progress(), 0.0f);
    std::vector<float> progress;
    // The frame limit ends the loop even if the load never finishes; the assertion below then
    // reports it.
    for (int i = 0; i < SceneManager::kLoadFrames && !op.isDone(); ++i) {
        Step();
        progress.push_back(op.progress());
    }
    ASSERT_TRUE(op.isDone());
    EXPECT_EQ(progress, (std::vector<float>{0.45f, 0.9f, 1.0f}));
    // The old scene is torn down before the new one is built, and both new objects wake before
    // either starts. Keeper writes nothing, as it is neither destroyed nor woken again.
    EXPECT_EQ(journal, (std::vector<std::string>{"Old.OnDestroy", "Field.Awake", "Castle.Awake", "Field.Start",
                                                 "Castle.Start"}));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainScene");
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
    EXPECT_TRUE(keptChild) << "children of a kept root survive";
    EXPECT_EQ(World::Find("Old"), nullptr);
    EXPECT_NE(World::Find("Keeper"), nullptr);
}

// Loads do not overlap: the second request makes its own full run of frames only after the first
// has finished, so MainMenu is briefly the active scene.
TEST_F(SceneManagerTest, LoadsByBuildIndexAndQueuesInRequestOrder) {
    AsyncOperation first = SceneManager::LoadSceneAsync(0);
    AsyncOperation second = SceneManager::LoadSceneAsync("MainScene");
    Step(SceneManager::kLoadFrames);
    EXPECT_TRUE(first.isDone());
    EXPECT_FALSE(second.isDone());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
    Step(SceneManager::kLoadFrames);
    EXPECT_TRUE(second.isDone());
    EXPECT_EQ(World::Find("Menu"), nullptr);
    EXPECT_NE(World::Find("Castle"), nullptr);
}

// An empty operation is never done, so a caller that polls isDone without first testing the
// operation itself would wait forever.
TEST_F(SceneManagerTest, UnknownSceneLogsItsNameAndGivesAnEmptyOperation) {
    LogCapture log;
    AsyncOperation byName = SceneManager::LoadSceneAsync("PVE99");
    AsyncOperation byIndex = SceneManager::LoadSceneAsync(7);
    EXPECT_FALSE(byName);
    EXPECT_FALSE(byIndex);
    EXPECT_FALSE(byName.isDone());
    EXPECT_EQ(byName.progress(), 0.0f);
    EXPECT_TRUE(log.HasError("PVE99"));
    EXPECT_TRUE(log.HasError("7"));
    Step(5);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "");
}

TEST_F(SceneManagerTest, RegistryRejectsDuplicatesAndEmptyEntries) {
    EXPECT_THROW(SceneRegistry::Register("MainMenu", [] {}), std::invalid_argument);
    EXPECT_THROW(SceneRegistry::Register("", [] {}), std::invalid_argument);
    EXPECT_THROW(SceneRegistry::Register("Empty", nullptr), std::invalid_argument);
    // Index 2 also proves that the three rejected calls took up no index.
    EXPECT_EQ(SceneRegistry::Register("PVE1", [] {}), 2);
    EXPECT_EQ(SceneRegistry::NameOf(2), "PVE1");
    EXPECT_EQ(SceneRegistry::IndexOf("Nope"), -1);
}

// The old scene is already gone when the builder throws, and the half-built object is discarded as
// well, which leaves no objects. The operation still completes, so whoever waits for it can go on.
TEST_F(SceneManagerTest, AFailingBuilderIsLoggedAndLeavesAnEmptyScene) {
    SceneRegistry::Register("Broken", [] {
        World::CreateGameObject("Half").AddComponent<Marker>();
        throw std::runtime_error("missing castle");
    });
    World::CreateGameObject("Old");
    LogCapture log;
    AsyncOperation op = SceneManager::LoadSceneAsync("Broken");
    Step(SceneManager::kLoadFrames);
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(log.HasError("Broken"));
    EXPECT_TRUE(log.HasError("missing castle"));
    EXPECT_EQ(World::objectCount(), 0u);
}
