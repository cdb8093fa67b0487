/*
 * Exercises a registry that stores pointers to managers and finds them by the class asked for.
 * Lookup goes through registrations in order and returns the first live object whose real type
 * fits, with the pointer adjusted to the requested class. Managers remain owned by the caller,
 * here as locals of the test, and an optional lifetime token tells the holder when one is gone.
 */
#include "core/manager_holder.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/i_pauseble.h"

namespace Torvane::Core {
namespace {

// The virtual destructor makes the class polymorphic, which a lookup by real type depends on.
struct GameControllerLike {
    virtual ~GameControllerLike() = default;
};
struct MainControllerLike : GameControllerLike {};
struct WaveControllerLike : GameControllerLike {};
struct Gold {
    virtual ~Gold() = default;
};
// A manager that also implements an interface through a second base.
struct PausableGold : Gold, IPauseble {
    void Pause() override {}
    void UnPause() override {}
};
// Offers a weak token to its own life. Resetting the shared pointer makes the component count as
// dead while its memory stays valid for the test.
struct ComponentLike {
    std::shared_ptr<int> life = std::make_shared<int>(0);
    virtual ~ComponentLike() = default;
    std::weak_ptr<void> LifetimeToken() const { return life; }
};

struct Shared {
    virtual ~Shared() = default;
};
// Virtual inheritance gives a Diamond one single Shared. A static_cast can't go down from such a
// base, so only a runtime lookup can get from Shared back to Diamond.
struct LeftPart : virtual Shared {};
struct RightPart : virtual Shared {};
struct Diamond : LeftPart, RightPart {};
struct Hidden {
    virtual ~Hidden() = default;
};
struct HidesItsBase : private Hidden {
    virtual ~HidesItsBase() = default;
};

TEST(ManagerHolder, UnregisteredClassGivesNone) {
    ManagerHolder holder;
    EXPECT_EQ(holder.GetManager<Gold>(), nullptr);
    EXPECT_FALSE(holder.HasManager<Gold>());
    MainControllerLike main;
    holder.AddManager(&main);
    // A sibling class with the same base is no match: the request has to be the object's own class
    // or one of its bases.
    EXPECT_EQ(holder.GetManager<WaveControllerLike>(), nullptr);
    EXPECT_EQ(holder.GetManager<Gold>(), nullptr);
}

TEST(ManagerHolder, FindsByDynamicTypeWhateverClassItWasRegisteredAs) {
    ManagerHolder holder;
    MainControllerLike main;
    PausableGold gold;
    holder.AddManager(static_cast<GameControllerLike*>(&main));  // registered as its base
    holder.AddManager(static_cast<Gold*>(&gold));
    EXPECT_EQ(holder.GetManager<MainControllerLike>(), &main);
    EXPECT_EQ(holder.GetManager<GameControllerLike>(), &main);
    EXPECT_EQ(holder.GetManager<PausableGold>(), &gold);
    // The interface sits at another address inside the object.
    EXPECT_EQ(holder.GetManager<IPauseble>(), static_cast<IPauseble*>(&gold));
    EXPECT_TRUE(holder.HasManager<IPauseble>());
}

TEST(ManagerHolder, FindsThroughBaseClassesOfTheRegisteredClass) {
    ManagerHolder holder;
    MainControllerLike main;
    PausableGold gold;
    holder.AddManager(&main);
    holder.AddManager(&gold);
    EXPECT_EQ(holder.GetManager<GameControllerLike>(), &main);
    EXPECT_EQ(holder.GetManager<Gold>(), static_cast<Gold*>(&gold));
    EXPECT_EQ(holder.GetManager<IPauseble>(), static_cast<IPauseble*>(&gold));
}

TEST(ManagerHolder, VirtualAndPrivateBasesFollowDynamicCastRules) {
    ManagerHolder holder;
    Diamond diamond;
    HidesItsBase hiding;
    holder.AddManager(static_cast<Shared*>(&diamond));  // from a virtual base
    holder.AddManager(&hiding);
    EXPECT_EQ(holder.GetManager<Diamond>(), &diamond);
    // A cross step: the object was registered as Shared, and the second branch is still found.
    EXPECT_EQ(holder.GetManager<RightPart>(), static_cast<RightPart*>(&diamond));
    EXPECT_EQ(holder.GetManager<Shared>(), static_cast<Shared*>(&diamond));
    // Asking for a private base gives null, although the registered object does contain a Hidden.
    EXPECT_EQ(holder.GetManager<Hidden>(), nullptr);  // not public
    EXPECT_EQ(holder.GetManager<HidesItsBase>(), &hiding);
}

TEST(ManagerHolder, EarliestRegistrationWins) {
    ManagerHolder holder;
    GameControllerLike base;
    MainControllerLike first, second;
    // The order is base, first, second, first. A request for GameControllerLike stops at base; one
    // for MainControllerLike passes base, which isn't one, and stops at first.
    holder.AddManager(&base);
    holder.AddManager(&first);
    holder.AddManager(&second);
    holder.AddManager(&first);
    EXPECT_EQ(holder.GetManager<GameControllerLike>(), &base);
    EXPECT_EQ(holder.GetManager<MainControllerLike>(), &first);
    // The repeated registration of first counts too: duplicates aren't merged.
    EXPECT_EQ(holder.Count(), 4u);
}

TEST(ManagerHolder, DeadRegistrationIsPassedOver) {
    ManagerHolder holder;
    Gold dead, alive;
    auto life = std::make_shared<int>(0);
    // This form takes the token separately, for classes that don't offer one. The holder doesn't
    // keep it alive, since the reset below is enough to end the registration.
    holder.AddManager(&dead, life);
    holder.AddManager(&alive);
    EXPECT_EQ(holder.GetManager<Gold>(), &dead);
    life.reset();
    EXPECT_EQ(holder.GetManager<Gold>(), &alive);
}

TEST(ManagerHolder, ComponentSuppliesItsOwnLifetimeToken) {
    ManagerHolder holder;
    ComponentLike component;
    // No token is passed, yet resetting the component's own one hides it, so the holder picks it
    // up from LifetimeToken.
    holder.AddManager(&component);
    EXPECT_EQ(holder.GetManager<ComponentLike>(), &component);
    component.life.reset();
    EXPECT_EQ(holder.GetManager<ComponentLike>(), nullptr);
    EXPECT_FALSE(holder.HasManager<ComponentLike>());
}

TEST(ManagerHolder, ClearForgetsEverything) {
    ManagerHolder holder;
    Gold gold;
    holder.AddManager(&gold);
    holder.Clear();
    EXPECT_EQ(holder.GetManager<Gold>(), nullptr);
    EXPECT_EQ(holder.Count(), 0u);
}

TEST(ManagerHolder, NullManagerIsRejectedAndNothingIsLost) {
    ManagerHolder holder;
    Gold gold;
    holder.AddManager(&gold);
    // A bare nullptr has no class to deduce, hence the typed variable.
    Gold* none = nullptr;
    try {
        holder.AddManager(none);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("manager"), std::string::npos);
    }
    EXPECT_EQ(holder.GetManager<Gold>(), &gold);
    // The refused call left the list as it was, with gold still as its one entry.
    EXPECT_EQ(holder.Count(), 1u);
}

}  // namespace
}  // namespace Torvane::Core
