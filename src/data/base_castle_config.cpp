#include "data/base_castle_config.h"

#include "data/template_factory.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Torvane {

Engine::GameObject* BaseCastleConfig::Create() {
    // The template is requested by its Transform, and the owning game object is taken from that
    // only when it is not null.
    Engine::Transform* root = Config::InstantiateTemplate<Engine::Transform>(templatePrefab, Config::DescribeAsset(*this));
    return root ? &root->gameObject() : nullptr;
}

void ReadAssetRecord(Engine::AssetReader& reader, BaseCastleConfig& config) {
    reader.Required("template", config.templatePrefab);
    reader.Required("goldDelay", config.goldDelay);
    reader.Required("goldIncome", config.goldIncome);
    reader.Required("race", config.race);
    reader.Required("maxHp", config.maxHp);
}

void ReadAssetRecord(Engine::AssetReader& reader, CastleConfig& config) {
    // The cast selects the base overload; without it this function would call itself without end.
    ReadAssetRecord(reader, static_cast<BaseCastleConfig&>(config));
    reader.Required("material", config.material);
}

}  // namespace Torvane
