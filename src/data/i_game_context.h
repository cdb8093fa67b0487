#pragma once

#include <vector>

namespace Torvane::Config {
class BaseUnitConfig;
}

namespace Torvane::Core::Data {
class GameSet;
}

namespace Torvane::Data {
struct BaseGameConfig;
}

namespace Torvane {

/// What the battle reads of the game context, the menus' choices carried into the match: the
/// unit assets, the two sides' sets and the mode's document. GameContext implements it; the
/// first one created is the current one.
class IGameContext {
public:
    virtual ~IGameContext() = default;
    virtual const std::vector<Config::BaseUnitConfig*>& UnitsConfig() const = 0;
    virtual const Core::Data::GameSet& GameSet() const = 0;
    /// Whichever of the duel/tutorial document and the wave level was set last; null before.
    virtual const Data::BaseGameConfig* CurrentGameConfig() const = 0;

    /// The current context; null before one exists or after it is destroyed.
    static IGameContext* Current();

protected:
    /// `context` becomes the current one unless a live one is there already.
    static void Register(IGameContext& context);
    static void ResetCurrent();
};

}  // namespace Torvane
