/*
 * Turns the text of a menu script into a list of steps and plays them against the running game.
 * Parse checks the whole text up front, so Run can rely on argument counts, numbers and key names.
 * Update calls Run once a frame with the current step: true moves on through Next, which clears
 * the step's clock, frame count and issued mark, and false tries the same step again on the next
 * frame. Widgets are looked up by path again on each attempt and never kept between frames. Fail
 * ends the run and sets a flag that outlives the runner.
 */
#include "content/scenes/menu_script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

#include "content/scenes/duel_launcher.h"
#include "core/state/app_state_controller.h"
#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/text.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "ui/scene_loading_panel.h"

namespace Torvane::Content {

using Step = MenuScriptStep;
using Kind = MenuScriptStep::Kind;

namespace {

constexpr float kSkipTimeScale = 600.0f;  // ten seconds of game time per frame at 60 frames a second
constexpr float kSettleSeconds = 0.5f;   // after a scene load: its first frames' announcements
// Counted from the frame the input was issued, not from its end, so it matters for short gestures
// such as a tap.
constexpr int kAfterInputFrames = 3;
constexpr int kCancelMoves = 6;

// Kept outside the runner so that it can still be read once the runner's object is gone; only
// ResetFailure clears it.
bool failed = false;

// Text of nothing but whitespace gives an empty string. The casts matter because std::isspace is
// undefined for negative char values.
std::string Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

// Empty parts are dropped, so "/A//B/" gives A and B. The parts are views into `path`, which must
// outlive them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The last part ends at path.size(), which puts start one past it and stops the loop: for
    // "A/B" start goes 0, 2, 4.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The whole text must be a number, so "3s" is refused. std::from_chars also reads "inf" and "nan",
// hence the check for a finite value.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

// Whether the widget is on screen: active, its canvases enabled, no see-through group above it.
bool Shown(const Engine::Transform& transform) {
    if (!transform.gameObject().activeInHierarchy()) return false;
    // The walk starts at the widget itself. A disabled group hides nothing, and one at alpha 0.01
    // still counts as shown.
    for (const Engine::Transform* t = &transform; t; t = t->parent()) {
        if (const auto* group = t->gameObject().GetComponent<Engine::CanvasGroup>();
            group && group->isActiveAndEnabled() && group->alpha <= 0.0f)
            return false;
        if (const auto* canvas = t->gameObject().GetComponent<Engine::Canvas>(); canvas && !canvas->enabled())
            return false;
    }
    return true;
}

// The last name must be the object's own; the others are used up from right to left while
// climbing. Other ancestors may lie between, so "Window/Slot1" fits Window > BattleSet > Slot1. An
// empty path fits nothing.
bool Matches(const Engine::Transform& transform, const std::vector<std::string_view>& names) {
    if (names.empty() || transform.gameObject().name != names.back()) return false;
    std::size_t next = names.size() - 1;
    for (const Engine::Transform* t = transform.parent(); t && next > 0; t = t->parent())
        if (t->gameObject().name == names[next - 1]) --next;
    return next == 0;
}

bool LoadingPanelShown() { return !Engine::World::FindObjectsOfType<SceneLoadingPanel>().empty(); }

// Without a controller or a current state the name is "none", which a script can also expect.
std::string StateName() {
    auto* states = Core::State::AppStateController::I();
    return states && states->CurrentState() ? states->CurrentState()->Name() : "none";
}

}  // namespace

MenuScript MenuScript::Parse(std::string_view text) {
    // The number is how many arguments the command takes; -1 stands for a path followed by free
    // text.
    static const std::map<std::string, std::pair<Kind, int>, std::less<>> commands = {
        {"wait-scene", {Kind::WaitScene, 1}},   {"wait-shown", {Kind::WaitShown, 1}},
        {"frames", {Kind::Frames, 1}},          {"seconds", {Kind::Seconds, 1}},
        {"skip", {Kind::Skip, 1}},              {"tap", {Kind::Tap, 1}},
        {"drag", {Kind::Drag, 2}},              {"drag-cancel", {Kind::DragCancel, 1}},
        {"key", {Kind::Key, 1}},                {"expect-text", {Kind::ExpectText, -1}},
        {"expect-shown", {Kind::ExpectShown, 1}}, {"expect-hidden", {Kind::ExpectHidden, 1}},
        {"expect-state", {Kind::ExpectState, 1}}, {"autoplay", {Kind::Autoplay, 0}},
        {"quit", {Kind::Quit, 0}},              {"stay", {Kind::Stay, 0}},
    };
    MenuScript script;
    std::istringstream lines{std::string(text)};
    std::string raw;
    // Blank and comment lines are counted too, so the number agrees with what an editor shows.
    for (int number = 1; std::getline(lines, raw); ++number) {
        const std::string line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // The steps read so far are thrown away, so a faulty script never comes back half parsed.
        const auto fail = [&](const std::string& why) {
            script.error = "line " + std::to_string(number) + ": " + why;
            script.steps.clear();
        };
        std::istringstream words(line);
        std::string command;
        words >> command;
        const auto found = commands.find(command);
        if (found == commands.end()) {
            fail("unknown command \"" + command + "\"");
            return script;
        }
        Step step;
        step.kind = found->second.first;
        step.line = number;
        std::vector<std::string> args;
        for (std::string word; words >> word;) args.push_back(word);
        const int wanted = found->second.second;
        if (wanted < 0) {  // a path, then the rest of the line as text
            if (args.empty()) {
                fail(command + " needs a path and a text");
                return script;
            }
            step.first = args[0];
            // The search starts behind the command, so a path such as "text" is not found inside
            // "expect-text" itself. In "expect-text Title Play now" it starts at 11, finds Title
            // at 12, and the text from 17 on trims to "Play now". Spaces within the text are kept,
            // and a path with nothing after it expects an empty label.
            const std::size_t at = line.find(args[0], command.size()) + args[0].size();
            step.second = Trim(std::string_view(line).substr(at));
        } else if (static_cast<int>(args.size()) != wanted) {
            fail(command + " takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s") + ", not " +
                 std::to_string(args.size()));
            return script;
        } else {
            if (wanted > 0) step.first = args[0];
            if (wanted > 1) step.second = args[1];
        }
        if (step.kind == Kind::Frames || step.kind == Kind::Seconds || step.kind == Kind::Skip) {
            if (!ParseNumber(step.first, step.number)) {
                fail(command + " needs a number that is not negative, not \"" + step.first + "\"");
                return script;
            }
        }
        // Run presses Escape without looking at the name, so another key has to be turned away
        // here.
        if (step.kind == Kind::Key && step.first != "escape") {
            fail("key knows only escape, not \"" + step.first + "\"");
            return script;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

// Only the steps are taken over, so the caller has to look at script.error beforehand. The object
// must survive scene loads because the steps run across them.
MenuScriptRunner& MenuScriptRunner::Launch(MenuScript script) {
    Engine::GameObject& object = Engine::World::CreateGameObject("MenuScript");
    object.DontDestroyOnLoad();
    auto& runner = object.AddComponent<MenuScriptRunner>();
    runner.steps = std::move(script.steps);
    return runner;
}

bool MenuScriptRunner::Failed() { return failed; }
void MenuScriptRunner::ResetFailure() { failed = false; }

// The source is only made here; it takes over the game's input when the first tap, drag or key
// step runs.
void MenuScriptRunner::Awake() { input = std::make_shared<Engine::ScriptedInputSource>(); }

Engine::RectTransform* MenuScriptRunner::FindShown(std::string_view path) {
    const std::vector<std::string_view> names = Split(path);
    for (Engine::RectTransform* rect : Engine::World::FindObjectsOfType<Engine::RectTransform>())
        if (Matches(*rect, names) && Shown(*rect)) return rect;
    return nullptr;
}

// Callers return false afterwards, so the failed step stays current, and `finished` keeps later
// frames from running it again.
void MenuScriptRunner::Fail(const Step& step, const std::string& why) {
    Engine::Debug::LogError("menu script line {}: {}", step.line, why);
    failed = true;
    finished = true;
    Engine::Application::Quit();
}

void MenuScriptRunner::Next() {
    ++current;
    elapsed = 0;
    framesIn = 0;
    issued = false;
}

// At most one step is completed per frame, even when several could pass at once.
void MenuScriptRunner::Update() {
    if (finished) return;
    if (current >= steps.size()) {
        finished = true;
        Engine::Debug::Log("menu script: done");
        Engine::Application::Quit();
        return;
    }
    const Step& step = steps[current];
    // Unscaled time keeps the timeouts the same while the duel is paused or sped up.
    elapsed += Engine::Time::unscaledDeltaTime();
    ++framesIn;
    if (Run(step)) Next();
}

// `issued` marks that a step's one-time part is done: the input sent, the time scale changed or
// the clock restarted. Later calls for the same step then only wait.
bool MenuScriptRunner::Run(const Step& step) {
    // Another script (the autoplayer) may have taken the input over meanwhile.
    const auto ownInput = [this] {
        if (Engine::Input::source() != input.get()) Engine::Input::SetSource(input);
    };
    const auto inputDone = [this] { return input->idle() && framesIn >= kAfterInputFrames; };
    switch (step.kind) {
        case Kind::WaitScene: {
            if (elapsed > kWaitSeconds) {
                Fail(step, "scene \"" + step.first + "\" did not load (the active scene is \"" +
                               Engine::SceneManager::GetActiveSceneName() + "\")");
                return false;
            }
            const bool loaded = Engine::SceneManager::GetActiveSceneName() == step.first && !LoadingPanelShown();
            // If the scene changes or the loading panel returns during the settling, the settling
            // starts over.
            if (!loaded) {
                issued = false;
                return false;
            }
            if (!issued) {  // the settling starts now
                issued = true;
                elapsed = 0;
            }
            return elapsed >= kSettleSeconds;
        }
        case Kind::WaitShown:
            // Looking before checking the clock lets a widget pass that shows up on the very frame
            // the time runs out.
            if (FindShown(step.first)) return true;
            if (elapsed > kWaitSeconds) Fail(step, "\"" + step.first + "\" never showed");
            return false;
        // framesIn is already 1 on the first call, so 0 and 1 both pass at once; a fraction is cut
        // off, 2.9 counting as 2.
        case Kind::Frames: return framesIn >= static_cast<int>(step.number);
        case Kind::Seconds: {
            // The clock already holds the first frame's time by now, so it is set back to zero
            // before the wait.
            if (!issued) {
                issued = true;
                elapsed = 0;
            }
            return elapsed >= step.number;
        }
        case Kind::Skip: {
            if (!issued) {
                issued = true;
                // The earlier scale is kept so that the game resumes at its own speed, whatever
                // that was.
                restoreTimeScale = Engine::Time::timeScale();
                Engine::Time::SetTimeScale(kSkipTimeScale);
                elapsed = 0;
            }
            // The clock runs in unscaled seconds, so "skip 300" is over after 300 / 600 = 0.5 of
            // them.
            if (elapsed * kSkipTimeScale < step.number) return false;
            Engine::Time::SetTimeScale(restoreTimeScale.value_or(1.0f));
            restoreTimeScale.reset();
            return true;
        }
        case Kind::Tap:
        case Kind::Drag:
        case Kind::DragCancel: {
            // Once the input is sent the widgets are no longer looked up, so a tap that closes its
            // own window still completes.
            if (issued) return inputDone();
            Engine::RectTransform* from = FindShown(step.first);
            Engine::RectTransform* to = step.kind == Kind::Drag ? FindShown(step.second) : nullptr;
            // Both ends of a drag must be on screen in the same frame; until then the step tries
            // again, for up to kFindSeconds.
            if (!from || (step.kind == Kind::Drag && !to)) {
                if (elapsed > kFindSeconds)
                    Fail(step, "no widget \"" + (from ? step.second : step.first) + "\" on screen");
                return false;
            }
            ownInput();
            const Engine::Vector2 a = from->GetWorldRect().center();
            if (step.kind == Kind::Tap) {
                input->Tap(a);
            } else if (step.kind == Kind::Drag) {
                input->Drag(a, to->GetWorldRect().center(), kDragFrames);
            } else {
                // The first finger moves in six steps to (60, 36) from the start, the second lands
                // 200 to the left, and the first moves on to (70, 40) while both are down. Both
                // are lifted in a single Frame call.
                input->TouchBegin(0, a);
                for (int i = 1; i <= kCancelMoves; ++i) input->TouchMove(0, a + Engine::Vector2{10.0f * i, 6.0f * i});
                input->TouchBegin(1, a + Engine::Vector2{-200.0f, 0.0f});
                input->TouchMove(0, a + Engine::Vector2{70.0f, 40.0f});
                input->Frame({Engine::InputOp::TouchEnd(0), Engine::InputOp::TouchEnd(1)});
            }
            issued = true;
            framesIn = 0;
            return false;
        }
        case Kind::Key:
            if (issued) return inputDone();
            ownInput();
            input->KeyPress(Engine::KeyCode::Escape);
            issued = true;
            framesIn = 0;
            return false;
        case Kind::ExpectText: {
            Engine::RectTransform* at = FindShown(step.first);
            const Engine::Text* text = at ? at->gameObject().GetComponent<Engine::Text>() : nullptr;
            // The match is exact. Parse has trimmed the expected text but the label is taken as it
            // is, so a label ending in a space never matches.
            if (text && text->PlainText() == step.second) return true;
            if (elapsed > kFindSeconds)
                Fail(step, "\"" + step.first + "\" reads \"" + (text ? text->PlainText() : std::string("(no label)")) +
                               "\", not \"" + step.second + "\"");
            return false;
        }
        case Kind::ExpectShown:
            if (FindShown(step.first)) return true;
            if (elapsed > kFindSeconds) Fail(step, "\"" + step.first + "\" is not on screen");
            return false;
        case Kind::ExpectHidden:
            // A path that names no object at all passes too, so a misspelled one goes unnoticed.
            if (!FindShown(step.first)) return true;
            if (elapsed > kFindSeconds) Fail(step, "\"" + step.first + "\" is still on screen");
            return false;
        case Kind::ExpectState:
            if (StateName() == step.first) return true;
            if (elapsed > kFindSeconds) Fail(step, "the state is " + StateName() + ", not " + step.first);
            return false;
        case Kind::Autoplay: {
            // Changing a copy of the current options leaves the other duel settings as they were.
            DuelOptions options = DuelLauncher::Options();
            options.autoplay = true;
            DuelLauncher::SetOptions(std::move(options));
            return true;
        }
        case Kind::Quit:
            // Returning false with `finished` set means that steps written after this one are not
            // run; the same goes for `stay`.
            finished = true;
            Engine::Debug::Log("menu script: done");
            Engine::Application::Quit();
            return false;
        case Kind::Stay:
            finished = true;
            Engine::Debug::Log("menu script: done; the game goes on");
            return false;
    }
    return false;
}

}  // namespace Torvane::Content
