#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/paths.h"

namespace Torvane::Testing {
namespace {

namespace fs = std::filesystem;

/// Files under `folder` (a path prefix relative to src/, ending in '/') may include their own
/// files and those under the listed prefixes. The row with the longest matching prefix holds.
struct IncludeRule {
    std::string folder;
    std::vector<std::string> mayInclude;
};

// The game folders from the bottom up: each may include the folders before it and nothing
// after it. Folders that share a level in docs/architecture.md appear here in the direction
// chosen for them (core may include analytics, audio data, projectiles buildings, player
// progression, tutorial ui).
// Engine services: each may include engine/core, engine/math and itself; core only math.
constexpr std::array<std::string_view, 8> kEngineServices = {
    "physics/", "navigation/", "animation/", "audio/", "ui/", "render/", "input/", "storage/",
};

constexpr std::array<std::string_view, 13> kGameOrder = {
    "analytics/", "core/",  "data/",  "audio/", "units/", "buildings/", "projectiles/",
    "progression/", "player/", "match/", "ui/", "tutorial/", "ai/",
};

// content/'s folders from the bottom up (docs/content.md): each may include the game folders,
// the engine and the content folders before it.
constexpr std::array<std::string_view, 4> kContentOrder = {
    "content/looks/", "content/prefabs/", "content/harness/", "content/scenes/",
};

std::vector<IncludeRule> Rules() {
    std::vector<IncludeRule> rules = {
        {"engine/", {}},
        {"frontend/", {"engine/"}},
        {"content/", {"engine/"}},
        {"app/", {"engine/", "frontend/", "content/"}},
        {"engine/math/", {}},
        {"engine/core/", {"engine/math/"}},
    };
    for (std::string_view service : kEngineServices)
        rules.push_back({"engine/" + std::string(service), {"engine/core/", "engine/math/"}});
    for (std::size_t i = 0; i < kGameOrder.size(); ++i) {
        IncludeRule rule{std::string(kGameOrder[i]), {"engine/"}};
        for (std::size_t below = 0; below < i; ++below) rule.mayInclude.emplace_back(kGameOrder[below]);
        rules.push_back(std::move(rule));
    }
    for (IncludeRule& rule : rules)
        if (rule.folder == "content/" || rule.folder == "app/")
            rule.mayInclude.insert(rule.mayInclude.end(), kGameOrder.begin(), kGameOrder.end());
    for (std::size_t i = 0; i < kContentOrder.size(); ++i) {
        IncludeRule rule{std::string(kContentOrder[i]), {"engine/"}};
        rule.mayInclude.insert(rule.mayInclude.end(), kGameOrder.begin(), kGameOrder.end());
        for (std::size_t below = 0; below < i; ++below) rule.mayInclude.emplace_back(kContentOrder[below]);
        rules.push_back(std::move(rule));
    }
    return rules;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

/// The rule for a file (path relative to src/), or null when no row covers it.
const IncludeRule* RuleFor(const std::vector<IncludeRule>& rules, std::string_view file) {
    const IncludeRule* best = nullptr;
    for (const IncludeRule& rule : rules)
        if (StartsWith(file, rule.folder) && (!best || rule.folder.size() > best->folder.size())) best = &rule;
    return best;
}

bool Allowed(const IncludeRule& rule, std::string_view target) {
    if (StartsWith(target, rule.folder)) return true;
    return std::any_of(rule.mayInclude.begin(), rule.mayInclude.end(),
                       [&](const std::string& prefix) { return StartsWith(target, prefix); });
}

std::string Describe(const IncludeRule& rule) {
    std::string text = rule.folder + " may include only";
    for (const std::string& prefix : rule.mayInclude) text += " " + prefix + ",";
    return text + " and itself";
}

struct Include {
    std::string file;    // relative to src/
    int line = 0;
    std::string target;  // relative to src/
};

fs::path SourceRoot() { return SourceDir() / "src"; }

struct Directive {
    bool quoted = false;
    std::string name;
};

/// The header an `#include "x"` or `#include <x>` line names, spaces allowed around '#'.
std::optional<Directive> ParseInclude(std::string_view line) {
    auto skipSpaces = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipSpaces();
    if (line.empty() || line.front() != '#') return std::nullopt;
    line.remove_prefix(1);
    skipSpaces();
    if (line.substr(0, 7) != "include") return std::nullopt;
    line.remove_prefix(7);
    skipSpaces();
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
    const char close = line.front() == '"' ? '"' : '>';
    Directive directive{line.front() == '"', {}};
    line.remove_prefix(1);
    const std::size_t end = line.find(close);
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    directive.name = std::string(line.substr(0, end));
    return directive;
}

/// Every include of a file under src/ that names another file under src/, in file and line
/// order. A quoted include is looked for beside the including file first, as the compiler
/// does; system and third-party headers are not under src/ and are left out.
std::vector<Include> ReadIncludes(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".inc"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Include> found;
    for (const fs::path& path : files) {
        std::ifstream in(path);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            if (text.find("include") == std::string::npos) continue;
            const std::optional<Directive> directive = ParseInclude(text);
            if (!directive) continue;
            const fs::path named = directive->name;
            std::optional<fs::path> resolved;
            if (directive->quoted && fs::exists(path.parent_path() / named)) resolved = path.parent_path() / named;
            else if (fs::exists(root / named)) resolved = root / named;
            if (!resolved) continue;
            found.push_back({fs::relative(path, root).generic_string(), number,
                             fs::relative(fs::weakly_canonical(*resolved), fs::weakly_canonical(root)).generic_string()});
        }
    }
    return found;
}

TEST(IncludeOrderTest, EveryIncludeOfTheSourceTreeFollowsTheOrder) {
    const std::vector<IncludeRule> rules = Rules();
    const std::vector<Include> includes = ReadIncludes(SourceRoot());
    // A wrong source path would find nothing and pass.
    ASSERT_GT(includes.size(), 1000u) << "too few includes found under " << SourceRoot();
    int faults = 0;
    for (const Include& include : includes) {
        const IncludeRule* rule = RuleFor(rules, include.file);
        if (!rule) continue;  // the folder test below names it
        if (!Allowed(*rule, include.target)) {
            ADD_FAILURE() << "src/" << include.file << ":" << include.line << ": includes " << include.target << "; "
                          << Describe(*rule);
            ++faults;
        }
    }
    EXPECT_EQ(faults, 0) << "see docs/architecture.md for the order of the folders";
}

TEST(IncludeOrderTest, EveryFolderOfTheSourceTreeHasARule) {
    const std::vector<IncludeRule> rules = Rules();
    for (const auto& entry : fs::directory_iterator(SourceRoot())) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string() + "/";
        EXPECT_NE(RuleFor(rules, folder + "file.h"), nullptr) << "src/" << folder << " has no include rule";
    }
    // A new engine service would otherwise fall under the engine's own row and see every service.
    for (const auto& entry : fs::directory_iterator(SourceRoot() / "engine")) {
        const std::string folder = "engine/" + entry.path().filename().string() + "/";
        if (entry.is_directory())
            EXPECT_EQ(RuleFor(rules, folder + "file.h")->folder, folder) << "src/" << folder << " has no include rule";
        else
            ADD_FAILURE() << "src/engine/" << entry.path().filename().string() << " is not in a service folder";
    }
}

struct RuleCase {
    const char* file;
    const char* target;
    bool allowed;
};

class IncludeRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(IncludeRuleTest, AllowsOnlyTheOwnFolderAndTheListedOnes) {
    const std::vector<IncludeRule> rules = Rules();
    const RuleCase& c = GetParam();
    const IncludeRule* rule = RuleFor(rules, c.file);
    ASSERT_NE(rule, nullptr) << c.file;
    EXPECT_EQ(Allowed(*rule, c.target), c.allowed) << c.file << " -> " << c.target;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeRuleTest,
    testing::Values(RuleCase{"units/unit.cpp", "units/unit.h", true},
                    RuleCase{"units/unit.cpp", "data/stat.h", true},
                    RuleCase{"units/unit.cpp", "engine/world.h", true},
                    RuleCase{"units/unit.cpp", "match/game_controller.h", false},
                    RuleCase{"data/stat.h", "units/unit.h", false},
                    RuleCase{"core/x.cpp", "analytics/analytics_service.h", true},
                    RuleCase{"analytics/x.cpp", "core/pool.h", false},
                    RuleCase{"audio/x.cpp", "data/race.h", true},
                    RuleCase{"data/x.cpp", "audio/audio_name.h", false},
                    RuleCase{"projectiles/x.cpp", "buildings/building.h", true},
                    RuleCase{"buildings/x.cpp", "projectiles/cannon_ball.h", false},
                    RuleCase{"player/x.cpp", "progression/race_service.h", true},
                    RuleCase{"progression/x.cpp", "player/gold_manager.h", false},
                    RuleCase{"ai/x.cpp", "ui/awards_panel.h", true},
                    RuleCase{"ui/x.cpp", "ai/bot.h", false},
                    RuleCase{"match/x.cpp", "content/scenes/main_scene.h", false},
                    RuleCase{"ui/x.cpp", "frontend/renderer.h", false},
                    RuleCase{"engine/world.cpp", "units/unit.h", false},
                    RuleCase{"engine/world.cpp", "content/scenes/main_scene.h", false},
                    RuleCase{"engine/world.cpp", "frontend/renderer.h", false},
                    RuleCase{"frontend/renderer.cpp", "engine/world.h", true},
                    RuleCase{"frontend/renderer.cpp", "data/race.h", false},
                    RuleCase{"content/scenes/main_scene.cpp", "ai/bot.h", true},
                    RuleCase{"content/scenes/main_scene.cpp", "frontend/renderer.h", false},
                    RuleCase{"content/scenes/main_scene.cpp", "app/options.h", false},
                    RuleCase{"content/scenes/main_scene.cpp", "content/harness/battle_sandbox.h", true},
                    RuleCase{"content/prefabs/unit_prefabs.cpp", "content/looks/unit_looks.h", true},
                    RuleCase{"content/looks/unit_looks.cpp", "content/prefabs/prefab_parts.h", false},
                    RuleCase{"content/harness/arena_scene.cpp", "content/scenes/scenes.h", false},
                    RuleCase{"app/main.cpp", "frontend/renderer.h", true},
                    RuleCase{"engine/physics/world.cpp", "engine/core/object.h", true},
                    RuleCase{"engine/physics/world.cpp", "engine/physics/grid.h", true},
                    RuleCase{"engine/physics/world.cpp", "engine/render/mesh.h", false},
                    RuleCase{"engine/render/mesh.cpp", "engine/physics/grid.h", false},
                    RuleCase{"engine/render/mesh.cpp", "engine/math/vector3.h", true},
                    RuleCase{"engine/core/world.cpp", "engine/ui/canvas.h", false},
                    RuleCase{"engine/math/vector3.cpp", "engine/core/debug.h", false}));

}  // namespace
}  // namespace Torvane::Testing
