#pragma once

namespace Torvane::Core {

/// A gameplay object that freezes while the match is paused.
class IPauseble {
public:
    virtual ~IPauseble() = default;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
};

}  // namespace Torvane::Core
