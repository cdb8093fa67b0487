#include "ui/building_upgrade_panel.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "match/game_context.h"
#include "ui/building_upgrade_button.h"

namespace Torvane::UI {

void BuildingUpgradePanel::Awake() {
    if (Engine::Button* remove = destroyBuildingButton.Get())
        remove->OnClick.Subscribe(Engine::Delegate(this, &BuildingUpgradePanel::OnRemoveClicked));
    else
        Engine::Debug::LogError("BuildingUpgradePanel '{}': destroyBuildingButton is not set", name());
}

void BuildingUpgradePanel::OnDestroy() {
    if (Engine::Button* remove = destroyBuildingButton.Get())
        remove->OnClick.Unsubscribe(Engine::Delegate(this, &BuildingUpgradePanel::OnRemoveClicked));
}

void BuildingUpgradePanel::Init(UpgradesViewModel model) {
    upgradeViewModel = std::move(model);
    const auto& upgrades = upgradeViewModel.Upgrades;
    Engine::HorizontalLayoutGroup* layout = layoutGroup.Get();
    if (layout) layout->padding.left = upgrades.size() == 1 ? paddingLeftWhenOne : 0;
    for (std::size_t i = 0; i < buildingUpgradeButtons.size(); ++i) {
        BuildingUpgradeButton* slot = buildingUpgradeButtons[i].Get();
        if (!slot) continue;
        if (i < upgrades.size()) {
            slot->Init(BuildingUpgradeButton::Callback(this, &BuildingUpgradePanel::OnUpgradeButtonClicked),
                       upgrades[i].UpgradeNode, static_cast<int>(i), upgrades[i].Available);
            slot->Show();
        } else {
            slot->Hide();
        }
    }
    if (layout) layout->SetLayout();
    if (Engine::Text* hint = lockHintText.Get()) {
        static const std::vector<Data::WavesLevelConfigData> kNoCampaign;
        const GameContext* context = GameContext::I();
        const std::string text = LockHint(upgradeViewModel, context ? context->WaveLevelsData() : kNoCampaign);
        hint->SetText(text);
        hint->gameObject().SetActive(!text.empty());
    }
}

std::string BuildingUpgradePanel::LockHint(const UpgradesViewModel& model,
                                           const std::vector<Data::WavesLevelConfigData>& levels) {
    std::vector<int> opening;  // campaign level ids, in the slots' order
    bool locked = false;
    for (const BuildingUpgradeViewModel& upgrade : model.Upgrades) {
        if (upgrade.Available || !upgrade.MissingUnit) continue;
        locked = true;
        auto gives = [&](const Data::WavesLevelConfigData& level) {
            return std::find(level.RewardUnits.begin(), level.RewardUnits.end(), *upgrade.MissingUnit) !=
                   level.RewardUnits.end();
        };
        auto level = std::find_if(levels.begin(), levels.end(), gives);
        if (level != levels.end() && std::find(opening.begin(), opening.end(), level->LevelId) == opening.end())
            opening.push_back(level->LevelId);
    }
    if (!locked) return {};
    if (opening.empty()) return "Locked: no campaign level gives this unit yet";
    std::string list = std::to_string(opening[0]);
    for (std::size_t i = 1; i < opening.size(); ++i)
        list += (i + 1 == opening.size() ? " and " : ", ") + std::to_string(opening[i]);
    return fmt::format("Locked: win campaign level{} {} to unlock", opening.size() > 1 ? "s" : "", list);
}

void BuildingUpgradePanel::UpdateBuildAvailability(int userMoney) {
    for (const auto& ref : buildingUpgradeButtons)
        if (BuildingUpgradeButton* slot = ref.Get())
            slot->SetEnoughtMoneyForUpdate(userMoney >= slot->BuldingUpgradeNode().Config.Cost);
}

void BuildingUpgradePanel::Close() {
    Popup::Close();
    OnBuildingUpgradeClicked.Clear();
    OnBuildingRemoveClicked.Clear();
}

void BuildingUpgradePanel::OnUpgradeButtonClicked(BuildingUpgradeButton& button) {
    OnBuildingUpgradeClicked.Invoke(button.NodeIndex());
}

void BuildingUpgradePanel::OnRemoveClicked() { OnBuildingRemoveClicked.Invoke(); }

}  // namespace Torvane::UI
