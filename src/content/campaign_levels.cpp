/*
 * Composes the computer side's script for each campaign level from short pieces and serves the
 * finished designs by level number. Pause yields runs of skip steps, Build and Upgrade yield
 * single steps, and Design joins them in the order given. The whole table is made once, on the
 * first request, and lives until the program ends, so references handed out stay valid.
 */
#include "content/campaign_levels.h"

#include <array>
#include <stdexcept>
#include <string>

#include "content/scenes.h"

namespace Torvane::Content {

namespace {

using Kind = LevelScriptStep::Kind;
using Config::BuildingType;

LevelScriptStep Build(BuildingType building, int point) { return {Kind::Build, building, point, 0}; }
// The building type is only a filler here; an upgrade is defined by its point and the child node
// to take.
LevelScriptStep Upgrade(int point, int node = 0) { return {Kind::Upgrade, BuildingType::Graveyard, point, node}; }

// `seconds` of script time before the next step (each skip takes one try, a second).
void Wait(std::vector<LevelScriptStep>& steps, int seconds) {
    // A default step has the kind Skip. Zero or fewer seconds add nothing.
    for (int i = 0; i < seconds; ++i) steps.push_back({});
}

// An empty list of parts is allowed and gives a design without steps, as levels 1 and 2 have.
LevelDesign Design(int additionalGold, std::initializer_list<std::vector<LevelScriptStep>> parts) {
    LevelDesign design;
    design.additionalGold = additionalGold;
    for (const auto& part : parts) design.steps.insert(design.steps.end(), part.begin(), part.end());
    return design;
}

std::vector<LevelScriptStep> Pause(int seconds) {
    std::vector<LevelScriptStep> steps;
    Wait(steps, seconds);
    return steps;
}

// Rows must stay in level order, because the lookup goes by position. Negative gold lowers the
// warleader's starting amount. Level 3, for example, becomes 100 skips and one build, 101 steps in
// all. Within a row each upgrade names a point that an earlier step builds on, so moving steps can
// leave an upgrade with nothing to act on. Naming a point twice, as level 15 does with point 1,
// asks for two upgrades in succession.
std::array<LevelDesign, kCampaignLevelCount> MakeDesigns() {
    constexpr auto G = BuildingType::Graveyard;
    constexpr auto S = BuildingType::SpiritTower;
    constexpr auto A = BuildingType::AxeBarrack;
    constexpr auto D = BuildingType::AltarOfDarkness;
    constexpr auto F = BuildingType::FallenSoulAviary;
    constexpr auto M = BuildingType::MageTower;
    constexpr auto H = BuildingType::Hammer;
    constexpr auto R = BuildingType::RocketScience;
    return {{
        /* 1 */ Design(-300, {}),
        /* 2 */ Design(-300, {}),
        /* 3 */ Design(-180, {Pause(100), {Build(G, 1)}}),
        /* 4 */ Design(-180, {Pause(80), {Build(G, 1)}}),
        /* 5 */ Design(-180, {Pause(70), {Build(G, 1)}, Pause(40), {Build(H, 5)}}),
        /* 6 */ Design(-180, {Pause(60), {Build(G, 1)}, Pause(40), {Build(S, 2)}}),
        /* 7 */ Design(-180, {Pause(55), {Build(G, 1)}, Pause(35), {Build(A, 2)}, Pause(30), {Upgrade(1)}}),
        /* 8 */ Design(-180, {Pause(50), {Build(G, 1)}, Pause(30), {Build(S, 2), Build(M, 5), Upgrade(1)}}),
        /* 9 */ Design(-180, {Pause(45), {Build(G, 1)}, Pause(30), {Build(D, 2), Build(H, 5), Upgrade(1)}}),
        /* 10 */ Design(-180, {Pause(45), {Build(G, 1), Build(G, 2)}, Pause(30), {Build(M, 5), Upgrade(1), Upgrade(2)}}),
        /* 11 */ Design(-150, {Pause(40), {Build(G, 1), Build(A, 2)}, Pause(30), {Build(S, 3), Upgrade(1), Upgrade(2)}}),
        /* 12 */ Design(-150, {Pause(40), {Build(G, 1), Build(D, 2)}, Pause(25), {Build(F, 3), Upgrade(1)}}),
        /* 13 */ Design(-150, {Pause(35), {Build(G, 1), Build(S, 2)}, Pause(25),
                               {Build(A, 3), Upgrade(1), Upgrade(2)}}),
        /* 14 */ Design(-60, {Pause(30), {Build(G, 1), Build(F, 2)}, Pause(25),
                               {Build(S, 3), Build(H, 5), Upgrade(1), Upgrade(2), Upgrade(3)}}),
        /* 15 */ Design(-120, {Pause(30), {Build(G, 1), Build(G, 2)}, Pause(25),
                               {Build(D, 3), Build(R, 5), Upgrade(1), Upgrade(2), Upgrade(1)}}),
        /* 16 */ Design(-120, {Pause(30), {Build(G, 1), Build(A, 2), Build(S, 3)}, Pause(20),
                               {Build(F, 4), Build(H, 5), Upgrade(1), Upgrade(2), Upgrade(3)}}),
        /* 17 */ Design(-100, {Pause(30), {Build(D, 1), Build(D, 2), Build(G, 3)}, Pause(20),
                               {Build(R, 5), Upgrade(3), Upgrade(1), Upgrade(3)}}),
        /* 18 */ Design(-40, {Pause(25), {Build(F, 1), Build(F, 2), Build(A, 3)}, Pause(20),
                               {Build(M, 5), Build(M, 6), Upgrade(1), Upgrade(2), Upgrade(3)}}),
        /* 19 */ Design(-150, {Pause(25), {Build(G, 1), Build(D, 2), Build(S, 3)}, Pause(20),
                               {Build(F, 4), Build(R, 5), Upgrade(1), Upgrade(3)}}),
        /* 20 */ Design(-150, {Pause(25), {Build(G, 1), Build(G, 2), Build(D, 3)}, Pause(20),
                               {Build(S, 4), Build(R, 5), Upgrade(1), Upgrade(2), Upgrade(1)}}),
    }};
}

}  // namespace

const LevelDesign& CampaignLevelDesign(int level) {
    static const std::array<LevelDesign, kCampaignLevelCount> designs = MakeDesigns();
    // Has to come before the index is formed: level 0 would turn into a huge unsigned number.
    // Level 1 reads entry 0.
    if (level < 1 || level > kCampaignLevelCount)
        throw std::invalid_argument("CampaignLevelDesign: level " + std::to_string(level) + " is outside 1.." +
                                    std::to_string(kCampaignLevelCount));
    return designs[static_cast<std::size_t>(level - 1)];
}

}  // namespace Torvane::Content
