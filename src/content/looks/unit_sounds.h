#pragma once

#include <memory>

namespace Torvane::Engine {
class AudioClip;
}

namespace Torvane::Content {

/// The sounds a unit template carries, synthesised in code like the clip bank's: the swing
/// at the start of an attack, the weapon's blow at its end and the cry at death. Each comes
/// in a voice per family (steel, bone, wings, magic) so kinds sound apart. The same family
/// always gives the same samples.
class UnitSounds {
public:
    enum class Family { Steel, Bone, Wings, Magic, Siege };

    static std::shared_ptr<const Engine::AudioClip> Swing(Family family);
    static std::shared_ptr<const Engine::AudioClip> Blow(Family family);
    static std::shared_ptr<const Engine::AudioClip> Death(Family family);
};

}  // namespace Torvane::Content
