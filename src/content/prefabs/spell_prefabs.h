#pragma once

namespace Torvane::Content {

/// The templates of the spells and of what they leave on the battlefield:
/// - "Spell/Volley", "Spell/Lightning", "Spell/Meteor", "Spell/ColdBolt",
///   "Spell/CorruptionArea", "Spell/DefenceArea": one spell component each (the names the
///   spell assets give), to be placed under the battle's SpellsHolder;
/// - "Affector/CorruptionArea" (the cloud), "Affector/DefenceArea" (the armour bonus),
///   "Affector/ColdBolt" (the freeze) and "Effect/DefenceSpell" (the flash at the point);
/// - "Spell/Pointer", the ground marker: a projector looking down from above the point.
/// The meteor and the defence shields take their configurations ("MeteorProjectile",
/// "UnitDefenseEffect") from the loaded game assets when they are instantiated.
class SpellPrefabs {
public:
    static constexpr const char* kVolley = "Spell/Volley";
    static constexpr const char* kLightning = "Spell/Lightning";
    static constexpr const char* kMeteor = "Spell/Meteor";
    static constexpr const char* kColdBolt = "Spell/ColdBolt";
    static constexpr const char* kCorruptionArea = "Spell/CorruptionArea";
    static constexpr const char* kDefenceArea = "Spell/DefenceArea";
    static constexpr const char* kPointer = "Spell/Pointer";
    static constexpr const char* kCorruptionAffector = "Affector/CorruptionArea";
    static constexpr const char* kDefenceAffector = "Affector/DefenceArea";
    static constexpr const char* kColdAffector = "Affector/ColdBolt";
    static constexpr const char* kDefenceFlash = "Effect/DefenceSpell";

    static constexpr const char* kMeteorConfig = "MeteorProjectile";
    static constexpr const char* kShieldConfig = "UnitDefenseEffect";

    static constexpr float kCorruptionTriggerRadius = 4.0f;  // the shipped corruption range
    static constexpr float kPointerHeight = 4.5f;            // the projector above the point
    static constexpr float kMeteorDropHeight = 20.0f;

    /// Registers every template; names already registered are left as they are.
    static void Register();
};

/// SpellPrefabs::Register.
void RegisterSpellPrefabs();

}  // namespace Torvane::Content
