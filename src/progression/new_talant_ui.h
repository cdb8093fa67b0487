#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Canvas;
class Image;
class Text;
struct Sprite;
}  // namespace Torvane::Engine

namespace Torvane {

class AbilityGeneratedEvent;
class AudioManager;
class TalantsGenerator;

/// The full-screen popup that announces a drawn talent: the unit kind, the value and the
/// statistic's picture. The next press anywhere closes it. Registered in the current
/// state's registry.
class NewTalantUI : public Engine::Behaviour {
public:
    static constexpr int kLockedSkillSprite = 13;  // the position of StatType Unknown

    // Editor fields.
    Engine::Ref<Engine::Text> unitNameText;
    Engine::Ref<Engine::Text> modifierText;
    Engine::Ref<Engine::Image> skillImage;
    Engine::Ref<Engine::Image> unitImage;
    Engine::Ref<Engine::Image> frameImage;
    Engine::Ref<Engine::Image> blur;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<TalantsGenerator> talantsGenerator;                 // the global one when unset
    std::vector<std::shared_ptr<const Engine::Sprite>> skillsSprites;  // by StatType value; 13: locked
    std::vector<std::shared_ptr<const Engine::Sprite>> frameSprites;

    const std::vector<std::shared_ptr<const Engine::Sprite>>& SkillSprites() const { return skillsSprites; }
    const std::vector<std::shared_ptr<const Engine::Sprite>>& FrameSprites() const { return frameSprites; }
    bool IsActive() const { return isActive; }

    void Enable(const AbilityGeneratedEvent& generated);
    void Disable();

    void Awake() override;
    /// Listens for drawn talents, finds the audio manager and hides itself.
    void Start() override;
    /// While shown, the first press of the primary pointer hides it.
    void Update() override;
    void OnDestroy() override;

private:
    void ShowCanvas(bool shown);

    bool isActive = false;
    bool subscribed = false;
    Engine::Ref<AudioManager> audioManager;
};

}  // namespace Torvane
