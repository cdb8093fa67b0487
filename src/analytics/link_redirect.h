#pragma once

#include <string_view>

#include "engine/core/behaviour.h"

namespace Torvane {

/// Opens web links from the interface (a button's press calls Redirect with its address).
class LinkRedirect : public Engine::Behaviour {
public:
    /// Opens `url` with the platform. Only http and https addresses without spaces or control
    /// characters are opened; anything else is logged as an error and left alone.
    void Redirect(std::string_view url);

    /// Whether Redirect would hand `url` to the platform.
    static bool IsWebLink(std::string_view url);
};

}  // namespace Torvane
