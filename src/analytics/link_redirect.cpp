#include "analytics/link_redirect.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/debug.h"

namespace Torvane {

bool LinkRedirect::IsWebLink(std::string_view url) {
    constexpr std::string_view kSchemes[] = {"https://", "http://"};
    const auto scheme = std::find_if(std::begin(kSchemes), std::end(kSchemes),
                                     [url](std::string_view s) { return url.substr(0, s.size()) == s; });
    if (scheme == std::end(kSchemes) || url.size() == scheme->size()) return false;
    // What the platform's opener hands to a shell or a browser must be one printable word.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

void LinkRedirect::Redirect(std::string_view url) {
    if (!IsWebLink(url)) {
        Engine::Debug::LogError("LinkRedirect '{}': \"{}\" is not a web link (http or https); it is not opened",
                                name(), url);
        return;
    }
    Engine::Application::OpenURL(url);
}

}  // namespace Torvane
