/*
 * Lints a loaded asset database against the unit statistics documents and gathers what it finds as
 * faults, plus a summary line per area. CheckAssets builds one Checker, runs it once and moves its
 * result out. The checker starts from the faults found while loading, reads the default and
 * override documents, then checks units, buildings, races and talents, and finally checks or lists
 * prefabs. A finding doesn't stop the run, so one pass reports problems from several areas
 * together. The maps inside the checks hold pointers borrowed from the database, which therefore
 * has to outlive the run.
 */
#include "data/asset_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "data/asset_kinds.h"
#include "data/barracks_config.h"
#include "data/base_building_config.h"
#include "data/base_castle_config.h"
#include "data/base_unit_config.h"
#include "data/building_set.h"
#include "data/destroy_effects_config.h"
#include "data/effect_config.h"
#include "data/local_xml_game_config_provider.h"
#include "data/passive_ability.h"
#include "data/projectile_config.h"
#include "data/race_config.h"
#include "data/race_set.h"
#include "data/spell_asset.h"
#include "data/unit_config_data.h"
#include "data/unit_configs_config.h"
#include "engine/core/prefab_registry.h"
#include "engine/storage/resources.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

using Config::BaseBuildingConfig;
using Config::BaseUnitConfig;
using Config::BuildingUpgradeNode;
using Config::UnitKind;
using Engine::AssetFault;
using Provider = Services::LocalXMLGameConfigProvider;

// The lists are built on the first call and live until the program ends, so callers may keep the
// returned reference.
const std::vector<StatType>& RequiredStats(UnitKind kind) {
    using S = StatType;
    // These eleven stats are common to all kinds. It has to be declared before the table, whose
    // entries copy it.
    static const std::vector<S> base{S::Health,      S::MaxHealth,        S::Speed,       S::Damage,
                                     S::AttackDelay, S::EnemyDetectRange, S::AttackRange, S::Vampirism,
                                     S::Armor,       S::Evasion,          S::AttackSpeed};
    // Copies the common list and appends the extras: Ghost ends up with 11 + 3 = 14 stats, AxeGirl
    // with 11 + 4 = 15.
    auto with = [&](std::initializer_list<S> extra) {
        std::vector<S> all = base;
        all.insert(all.end(), extra);
        return all;
    };
    static const std::map<UnitKind, std::vector<S>> table{
        {UnitKind::Skeleton, base},
        {UnitKind::Ghost, with({S::SpleshDamage, S::SpleshChance, S::SpleshRadius})},
        {UnitKind::Death, with({S::ChanceForInstantKill, S::CritChance, S::CritDamageMultiplier})},
        {UnitKind::Knight, base},
        {UnitKind::Gryphon, base},
        {UnitKind::Angel, with({S::HealPoints, S::HealSkillDelay, S::HealSkillRadius})},
        {UnitKind::AxeGirl, with({S::CritChance, S::CritDamageMultiplier, S::AxeGirlAttackDelayBoost,
                                  S::AxeGirldAttackSpeedBoost})},
        {UnitKind::FallenSoul, base},
        {UnitKind::Ballista, with({S::CritChance, S::CritDamageMultiplier})},
    };
    auto it = table.find(kind);
    // A kind without an entry falls back to the common stats. A new kind with stats of its own
    // therefore needs a table entry, or their absence goes unreported. Both branches are lvalues
    // of the same const type, so the reference refers to a static object and not to a temporary
    // copy.
    return it == table.end() ? base : it->second;
}

namespace {

// The enumerator's name as the XML serializer knows it, or the underlying number when it has none,
// so a message can still be written for a value outside the enum.
template <class E>
std::string NameOf(E value) {
    auto name = Engine::XmlSerializer::EnumName(value);
    return name ? std::string(*name) : std::to_string(static_cast<long long>(value));
}

// The kind a unit type belongs to: its name without the trailing level digit.
std::optional<UnitKind> KindOfType(UnitType type) {
    // The loop strips as many trailing digits as there are, so a name like "Knight12" would also
    // become "Knight". The empty test stops it when the name is digits throughout, as it is when
    // NameOf falls back to a number.
    std::string name = NameOf(type);
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
    return Engine::XmlSerializer::EnumFromName<UnitKind>(name);
}

// Drops space, tab, line feed and carriage return wherever they stand, not just at the ends:
// "Knight Tent" becomes "KnightTent". Other characters and letter case are kept.
std::string WithoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') out.push_back(c);
    return out;
}

// A parsed statistics document together with the path that faults about it are reported under.
struct Document {
    std::string file;
    UnitConfigData data;
};

// Runs the checks once over one database. Run appends to result and to the document lists without
// clearing them, so a second run on the same object would report things twice.
class Checker {
public:
    Checker(const Engine::AssetDatabase& db, bool verbose, bool checkPrefabs)
        : db_(db), verbose_(verbose), checkPrefabs_(checkPrefabs) {
        // Load faults go in first, so they precede the findings of the checks and make Ok() false
        // even if the checks find nothing.
        result.faults = db.faults();
    }

    AssetCheckResult result;

    void Run() {
        // This line has to be written before the checks run: at this point the fault list still
        // holds just the load faults, so its size is their count.
        result.summary.push_back(fmt::format("assets: {} loaded, {} load faults", db_.assets().size(),
                                             result.faults.size()));
        // CheckUnits searches the lists filled here; run the other way round, it would report
        // every unit as lacking a statistics document.
        ReadDocuments();
        CheckUnits();
        CheckBuildings();
        CheckRaces();
        CheckTalents();
        // A real prefab check makes the list of unchecked prefabs pointless, so checkPrefabs takes
        // precedence over verbose.
        if (checkPrefabs_)
            CheckPrefabs();
        else if (verbose_)
            ListUnchecked();
    }

private:
    void Fault(const Engine::Asset& asset, std::string field, std::string message) {
        result.faults.push_back({asset.assetFile(), std::move(field), std::move(message)});
    }

    // The path relative to the resource root, with forward slashes. The comparison is purely on
    // the path text and doesn't touch the disk. With root "res", "res/units/a.xml" gives
    // "units/a.xml", while "other/a.xml" would give "../other/a.xml" and is reported by its full
    // path instead.
    static std::string FileOf(const Engine::TextAsset& asset) {
        std::filesystem::path relative = asset.file.lexically_relative(Engine::Resources::Root());
        if (relative.empty() || *relative.begin() == "..") return asset.file.generic_string();
        return relative.generic_string();
    }

    // Reads the documents of one folder. One that raises XmlError becomes a fault and is left out
    // of the list while the rest are still read; other exceptions pass through to the caller. An
    // unreadable default document can thus cause a second fault in CheckUnits, that its unit has
    // no document.
    std::vector<Document> ReadFolder(std::string_view folder) {
        std::vector<Document> documents;
        for (const Engine::TextAsset& asset : Engine::Resources::LoadAll(folder)) {
            std::string file = FileOf(asset);
            try {
                documents.push_back({file, Provider::ReadDocument<UnitConfigData>(asset.text, file)});
            } catch (const Engine::XmlError& error) {
                result.faults.push_back({file, "", fmt::format("cannot be read: {}", error.what())});
            }
        }
        return documents;
    }

    void ReadDocuments() {
        defaults_ = ReadFolder(Provider::kUnitDefaultsFolder);
        // Main and wave overrides go into one list because both are held to the same rule; a fault
        // tells them apart by its file path.
        for (std::string_view folder : {Provider::kMainUnitOverridesFolder, Provider::kWaveUnitOverridesFolder})
            for (Document& doc : ReadFolder(folder)) overrides_.push_back(std::move(doc));
    }

    // Gathers the missing stats into a single fault per document. Only the presence of an entry
    // counts, its value isn't looked at. The list follows the kind written in the configuration,
    // not the one derived from the unit type, so a wrong unitKind can lead to faults here as well.
    void RequireStats(const BaseUnitConfig& unit, const Document& doc) {
        std::vector<std::string> missing;
        for (StatType stat : RequiredStats(unit.unitKind)) {
            bool given = std::any_of(doc.data.Stats.begin(), doc.data.Stats.end(),
                                     [&](const UnitStatData& entry) { return entry.StatType == stat; });
            if (!given) missing.push_back(NameOf(stat));
        }
        if (!missing.empty())
            result.faults.push_back({doc.file, "/UnitConfig/Stats",
                                     fmt::format("lacks {}, which every {} needs ({})", fmt::join(missing, ", "),
                                                 NameOf(unit.unitKind), unit.assetFile())});
    }

    void CheckUnits() {
        std::map<UnitType, const BaseUnitConfig*> byType;
        std::size_t documented = 0;
        const auto units = db_.All<BaseUnitConfig>();
        for (const BaseUnitConfig* unit : units) {
            // A type whose name yields no known kind is skipped, since there is nothing to compare
            // with.
            if (auto kind = KindOfType(unit->type); kind && *kind != unit->unitKind)
                Fault(*unit, "unitKind",
                      fmt::format("{} is a {} unit, not a {}", NameOf(unit->type), NameOf(*kind), NameOf(unit->unitKind)));
            // emplace keeps the first entry, so the fault falls on the later asset and names the
            // first. With three configurations of one type, the second and third are both reported
            // against the first.
            if (auto [it, added] = byType.emplace(unit->type, unit); !added)
                Fault(*unit, "type",
                      fmt::format("{} is already configured by {}; only one configuration is used",
                                  NameOf(unit->type), it->second->assetFile()));
            auto doc = std::find_if(defaults_.begin(), defaults_.end(),
                                    [&](const Document& d) { return d.data.UnitType == unit->type; });
            if (doc == defaults_.end()) {
                Fault(*unit, "type",
                      fmt::format("no statistics document for {} in {}", NameOf(unit->type), Provider::kUnitDefaultsFolder));
                // Without a default document the overrides of this type aren't checked either, and
                // the unit is left out of the documented count.
                continue;
            }
            ++documented;
            RequireStats(*unit, *doc);
            // An override must be complete in itself: stats given by the default document don't
            // make up for ones it lacks.
            for (const Document& over : overrides_)
                if (over.data.UnitType == unit->type) RequireStats(*unit, over);
        }
        result.summary.push_back(
            fmt::format("unit configurations: {}, {} with a statistics document", units.size(), documented));
    }

    // Walks the upgrade tree depth first, parent before children. The field argument grows into
    // the path of the node at fault, such as "levelUpgradesTree.Nodes[0].Nodes[1]".
    void CheckTree(const BaseBuildingConfig& building, const BuildingUpgradeNode& node, const std::string& field,
                   bool producer) {
        if (producer && node.Config.Unit.name.empty())
            Fault(building, field + ".Config.Unit", "a producing building needs a unit on every level");
        for (std::size_t i = 0; i < node.Nodes.size(); ++i) {
            const BuildingUpgradeNode& child = node.Nodes[i];
            std::string childField = fmt::format("{}.Nodes[{}]", field, i);
            // Levels are compared with the parent and not with the depth, so one slip gives one
            // fault: in a chain 1, 3, 4 the 3 is reported and the 4 passes.
            if (child.Config.Level != node.Config.Level + 1)
                Fault(building, childField + ".Config.Level",
                      fmt::format("level {} follows level {}; levels climb by one", child.Config.Level,
                                  node.Config.Level));
            CheckTree(building, child, childField, producer);
        }
    }

    void CheckBuildings() {
        std::map<std::string, const BaseBuildingConfig*> byName;
        std::map<Config::BuildingType, const BaseBuildingConfig*> byType;
        const auto buildings = db_.All<BaseBuildingConfig>();
        for (const BaseBuildingConfig* building : buildings) {
            // Names are compared without white space, both with the building type and with each
            // other, so "Knight Tent" and "KnightTent" count as the same name.
            std::string collapsed = WithoutSpaces(building->buildingName);
            if (collapsed != NameOf(building->buildingType))
                Fault(*building, "buildingName",
                      fmt::format("\"{}\" must read {} once white space is removed", building->buildingName,
                                  NameOf(building->buildingType)));
            if (auto [it, added] = byName.emplace(collapsed, building); !added)
                Fault(*building, "buildingName",
                      fmt::format("\"{}\" is already the name of {}", building->buildingName, it->second->assetFile()));
            if (auto [it, added] = byType.emplace(building->buildingType, building); !added)
                Fault(*building, "buildingType",
                      fmt::format("{} is already configured by {}", NameOf(building->buildingType),
                                  it->second->assetFile()));
            // The concrete class decides whether a building produces units. A new producing class
            // that derives from neither of these has to be added here, or its levels may lack a
            // unit unnoticed.
            bool producer = dynamic_cast<const BarracksConfig*>(building) ||
                            dynamic_cast<const KnightTentConfig*>(building);
            // CheckTree compares children with their parents and can't judge the root, so its
            // level is tested here.
            if (building->levelUpgradesTree.Config.Level != 1)
                Fault(*building, "levelUpgradesTree.Config.Level", "the root is the level a building is placed at: 1");
            CheckTree(*building, building->levelUpgradesTree, "levelUpgradesTree", producer);
        }
        result.summary.push_back(fmt::format("buildings: {}", buildings.size()));
    }

    void CheckRaces() {
        const auto races = db_.All<RaceConfig>();
        std::map<std::string, const RaceConfig*> byName;
        bool kingdom = false;
        for (const RaceConfig* race : races) {
            if (race->raceName.empty()) Fault(*race, "raceName", "a race needs a name");
            if (race->raceName == "Kingdom") kingdom = true;
            // An empty name was already reported above, so two unnamed races aren't also reported
            // as duplicates of each other.
            if (auto [it, added] = byName.emplace(race->raceName, race); !added && !race->raceName.empty())
                Fault(*race, "raceName",
                      fmt::format("\"{}\" is already the name of {}", race->raceName, it->second->assetFile()));
            // The missing reference is tested first because the next branch reads through it; the
            // building set below follows the same pattern.
            if (!race->castle)
                Fault(*race, "castle", "a race needs its castle");
            else if (race->castle->race != race->race)
                Fault(*race, "castle",
                      fmt::format("{} is a castle of {}, not of {}", race->castle.name, NameOf(race->castle->race),
                                  NameOf(race->race)));
            if (!race->globalBuildingSet)
                Fault(*race, "globalBuildingSet", "a race needs its building set");
            else if (race->globalBuildingSet->BuildingConfigs().size() < 3)
                Fault(*race, "globalBuildingSet",
                      fmt::format("{} has fewer than three buildings; a battle set takes three",
                                  race->globalBuildingSet.name));
        }
        // Both this fault and the one for a missing RaceSet concern the database as a whole, so
        // they carry no file or field. They are raised only if there are races, which lets a
        // database without races pass.
        if (!races.empty() && !kingdom)
            result.faults.push_back({"", "", "no race is named \"Kingdom\"; the race service needs it"});
        const auto sets = db_.All<Config::RaceSet>();
        // Races are matched by identity, not by name. Each set must list each race on its own: a
        // race absent from two sets gives two faults.
        for (const Config::RaceSet* set : sets)
            for (const RaceConfig* race : races)
                if (std::none_of(set->raceConfigs.begin(), set->raceConfigs.end(),
                                 [&](const auto& ref) { return ref.get() == race; }))
                    Fault(*set, "raceConfigs", fmt::format("does not list the race {}", race->assetName()));
        if (sets.empty() && !races.empty()) result.faults.push_back({"", "", "no RaceSet lists the races"});
        result.summary.push_back(fmt::format("races: {}, race sets: {}", races.size(), sets.size()));
    }

    // Taking a modifier back divides by its factor; a factor of 0 would leave the stat at
    // infinity or NaN.
    void CheckFactors(const Engine::Asset& asset, const std::string& field, const std::vector<Ability>& abilities) {
        for (std::size_t a = 0; a < abilities.size(); ++a)
            for (std::size_t m = 0; m < abilities[a].modifiers.size(); ++m) {
                const StatModifier& modifier = abilities[a].modifiers[m];
                // Just an exact 0 on a Multiply modifier is a fault; negative factors, and a 0 on
                // other modifier types, pass.
                if (modifier.modifierType == ModifierType::Multiply && modifier.value == 0)
                    Fault(asset, fmt::format("{}[{}].modifiers[{}].value", field, a, m),
                          "a Multiply modifier of 0 cannot be taken back");
            }
    }

    void CheckTalents() {
        // Unit abilities get the factor check alone; the search for repeated stats further down
        // applies to passive abilities.
        for (const BaseUnitConfig* unit : db_.All<BaseUnitConfig>()) CheckFactors(*unit, "abilities", unit->abilities);
        std::map<UnitKind, const PassiveAbility*> passives;
        for (const PassiveAbility* passive : db_.All<PassiveAbility>()) {
            if (auto [it, added] = passives.emplace(passive->unitKind, passive); !added)
                Fault(*passive, "unitKind",
                      fmt::format("{} already has its talents in {}", NameOf(passive->unitKind), it->second->assetFile()));
            CheckFactors(*passive, "abilities", passive->abilities);
            // Maps a stat to the first level that changes it, and starts afresh for each passive
            // ability.
            std::map<StatType, std::size_t> seen;
            // Starts at 1, so the entry at index 0 takes no part in the comparison, though
            // CheckFactors has covered it. If levels 1 and 3 both change Damage, the fault falls
            // on level 3 and names level 1. A stat repeated within one level is reported too.
            for (std::size_t level = 1; level < passive->abilities.size(); ++level)
                for (std::size_t m = 0; m < passive->abilities[level].modifiers.size(); ++m) {
                    StatType stat = passive->abilities[level].modifiers[m].statType;
                    if (auto [it, added] = seen.emplace(stat, level); !added)
                        Fault(*passive, fmt::format("abilities[{}].modifiers[{}].statType", level, m),
                              fmt::format("level {} already changes {}; one modifier per stat is in force, so this "
                                          "talent would do nothing",
                                          it->second, NameOf(stat)));
                }
        }
        std::map<UnitKind, const UnitConfigsConfig*> groups;
        for (const UnitConfigsConfig* group : db_.All<UnitConfigsConfig>()) {
            if (auto [it, added] = groups.emplace(group->unitKind, group); !added)
                Fault(*group, "unitKind",
                      fmt::format("{} already has its group in {}", NameOf(group->unitKind), it->second->assetFile()));
            // Null references in the group are passed over here.
            for (std::size_t i = 0; i < group->unitConfigs.size(); ++i)
                if (const BaseUnitConfig* unit = group->unitConfigs[i].get(); unit && unit->unitKind != group->unitKind)
                    Fault(*group, fmt::format("unitConfigs[{}]", i),
                          fmt::format("{} is a {}, not a {}", unit->assetName(), NameOf(unit->unitKind),
                                      NameOf(group->unitKind)));
        }
        // Both numbers are map sizes, so they count distinct kinds: two assets for the same kind
        // add one.
        result.summary.push_back(fmt::format("talents: {} kinds, unit groups: {}", passives.size(), groups.size()));
    }

    // Notes go to the summary and not to the faults, so they don't affect Ok(). Assets without a
    // prefab name are left out.
    void Note(const std::string& prefab, const Engine::Asset& asset) {
        if (!prefab.empty())
            result.summary.push_back(fmt::format("not checked: prefab {} ({})", prefab, asset.assetFile()));
    }

    void ListUnchecked() {
        for (const auto* unit : db_.All<BaseUnitConfig>()) Note(unit->templatePrefab, *unit);
        for (const auto* building : db_.All<BaseBuildingConfig>()) Note(building->templatePrefab, *building);
        for (const auto* castle : db_.All<BaseCastleConfig>()) Note(castle->templatePrefab, *castle);
        for (const auto* projectile : db_.All<ProjectileConfig>()) Note(projectile->templatePrefab, *projectile);
        for (const auto* effect : db_.All<EffectConfig>()) {
            Note(effect->baseTemplate, *effect);
            // An effect whose own template equals its base template would otherwise be noted twice
            // for the same prefab.
            if (const auto* own = dynamic_cast<const TemplatedEffectConfig*>(effect);
                own && own->templatePrefab != effect->baseTemplate)
                Note(own->templatePrefab, *effect);
        }
        for (const auto* effects : db_.All<DestroyEffectsConfig>())
            for (const std::string& prefab : effects->destroyEffects) Note(prefab, *effects);
    }

    // Every prefab a configuration names must be registered.
    void CheckPrefabs() {
        std::size_t named = 0, missing = 0;
        // Counts references, not distinct prefabs: two units naming the same unregistered prefab
        // add 2 to both counters and give two faults, each on its own asset. An empty name raises
        // no fault.
        auto require = [&](const Engine::Asset& asset, const std::string& field, const std::string& prefab) {
            ++named;
            if (prefab.empty() || Engine::PrefabRegistry::Contains(prefab)) return;
            ++missing;
            Fault(asset, field, fmt::format("prefab \"{}\" is not registered", prefab));
        };
        for (const auto* unit : db_.All<BaseUnitConfig>()) require(*unit, "template", unit->templatePrefab);
        for (const auto* projectile : db_.All<ProjectileConfig>())
            require(*projectile, "template", projectile->templatePrefab);
        for (const auto* effect : db_.All<EffectConfig>()) {
            require(*effect, "baseTemplate", effect->baseTemplate);
            // As in ListUnchecked, a template equal to the base template is skipped, here so that
            // one missing prefab isn't counted and reported twice for one effect.
            if (const auto* own = dynamic_cast<const TemplatedEffectConfig*>(effect);
                own && own->templatePrefab != effect->baseTemplate)
                require(*effect, "template", own->templatePrefab);
        }
        for (const auto* effects : db_.All<DestroyEffectsConfig>())
            for (std::size_t i = 0; i < effects->destroyEffects.size(); ++i)
                require(*effects, fmt::format("destroyEffects[{}]", i), effects->destroyEffects[i]);
        for (const auto* building : db_.All<BaseBuildingConfig>())
            require(*building, "template", building->templatePrefab);
        for (const auto* castle : db_.All<BaseCastleConfig>()) require(*castle, "template", castle->templatePrefab);
        // Spells are plain records without an asset class of their own, so they are fetched
        // through the RecordAsset wrapper and read through its record member.
        for (const auto* spell : db_.All<Engine::RecordAsset<SpellAsset>>())
            require(*spell, "Spell", spell->record.Spell);
        const std::size_t registered = Engine::PrefabRegistry::Names().size();
        result.summary.push_back(fmt::format("prefabs: {} named, {} not registered, {} registered in all", named,
                                             missing, registered));
    }

    // Held by reference, not copied; the database must outlive the checker.
    const Engine::AssetDatabase& db_;
    bool verbose_;
    bool checkPrefabs_;
    // Default documents, filled by ReadDocuments. CheckUnits takes the first one that matches a
    // unit type.
    std::vector<Document> defaults_;
    // Main overrides followed by wave overrides. A unit type may have several here, and CheckUnits
    // looks at each of them.
    std::vector<Document> overrides_;
};

}  // namespace

AssetCheckResult CheckAssets(const Engine::AssetDatabase& database, bool verbose, bool checkPrefabs) {
    Checker checker(database, verbose, checkPrefabs);
    checker.Run();
    // A member of a local object isn't moved implicitly on return, so without std::move the fault
    // and summary vectors would be copied. The checker isn't used afterwards.
    return std::move(checker.result);
}

AssetCheckResult CheckAssets(const AssetCheckOptions& options) {
    Engine::AssetDatabase database;
    // Kinds must be registered before Load, which needs them to read the assets. A function passed
    // in replaces the standard registration entirely, so it has to register the standard kinds
    // itself if they are wanted.
    if (options.registerKinds)
        options.registerKinds(database);
    else
        RegisterAssetKinds(database);
    database.Load(options.assetsRoot);
    return CheckAssets(database, options.verbose, options.checkPrefabs);
}

}  // namespace Torvane::Data
