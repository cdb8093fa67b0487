#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace Torvane {

/// Opens web links from the interface (bound to buttons in the scene).
class LinkRedirect : public Engine::Behaviour {
public:
    /// Opens an http or https `url` with the platform; anything else is refused with an error,
    /// so a link can never start a program or open a local file. False when nothing opened.
    bool Redirect(const std::string& url);
};

}  // namespace Torvane
