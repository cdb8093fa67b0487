#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {
class RectTransform;
class ScriptedInputSource;
}  // namespace Torvane::Engine

namespace Torvane::Content {

/// One step of a menu script.
struct MenuScriptStep {
    enum class Kind {
        WaitScene,     // wait-scene NAME: the scene is loaded, the loading panel gone, a moment passed
        WaitShown,     // wait-shown PATH: a widget is on screen (no timeout shorter than a duel)
        Frames,        // frames N
        Seconds,       // seconds S (game time)
        Skip,          // skip S: S seconds of game time at 600 times the speed
        Tap,           // tap PATH
        Drag,          // drag PATH PATH
        DragCancel,    // drag-cancel PATH: a drag that a second finger calls off
        Key,           // key escape
        ExpectText,    // expect-text PATH TEXT (the rest of the line)
        ExpectShown,   // expect-shown PATH
        ExpectHidden,  // expect-hidden PATH
        ExpectState,   // expect-state NAME
        Autoplay,      // autoplay: the autoplayer plays the user's side of the next duel
        Quit,          // quit
        Stay,          // stay: the game goes on after the script
    };
    Kind kind = Kind::Frames;
    int line = 0;
    std::string first;   // a path, a scene or state name
    std::string second;  // a second path, or the expected text
    double number = 0;   // frames or seconds
};

/// A parsed script, or the first fault ("line 3: unknown command \"tapp\"").
struct MenuScript {
    std::vector<MenuScriptStep> steps;
    std::string error;

    /// One command per line; blank lines and lines starting with # are skipped.
    static MenuScript Parse(std::string_view text);
};

/// Plays a menu script through the scripted input source, as a person would: widgets are
/// found by their object names ("WarleaderWindow/BattleSet/Slot1": the last name is the
/// object's, the ones before are ancestors in that order) among the widgets on screen, and
/// taps and drags go to their middle. Survives scene loads. A failed step is logged with its
/// line and ends the run with a failure; the end of the script quits unless it says `stay`.
class MenuScriptRunner : public Engine::Behaviour {
public:
    static constexpr float kFindSeconds = 5.0f;    // a widget must appear within this
    static constexpr float kWaitSeconds = 900.0f;  // wait-scene and wait-shown: longer than a duel
    static constexpr int kDragFrames = 20;

    /// Starts `script` on a persistent object of its own.
    static MenuScriptRunner& Launch(MenuScript script);
    /// Some step failed (the process should exit with an error).
    static bool Failed();
    static void ResetFailure();

    bool Finished() const { return finished; }

    void Awake() override;
    void Update() override;

    /// The widget on screen that `path` names, or null.
    static Engine::RectTransform* FindShown(std::string_view path);

private:
    /// True when the step is done; false to come back next frame.
    bool Run(const MenuScriptStep& step);
    void Fail(const MenuScriptStep& step, const std::string& why);
    void Next();

    std::vector<MenuScriptStep> steps;
    std::size_t current = 0;
    double elapsed = 0;  // seconds in the current step
    int framesIn = 0;    // frames in the current step
    bool issued = false;
    bool finished = false;
    std::optional<float> restoreTimeScale;
    std::shared_ptr<Engine::ScriptedInputSource> input;
};

}  // namespace Torvane::Content
