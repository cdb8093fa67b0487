/*
 * Hands a link to the platform only after its scheme and characters pass a check; a refused link
 * is logged.
 */
#include "analytics/link_redirect.h"

#include <algorithm>
#include <cctype>

#include "engine/core/application.h"
#include "engine/core/debug.h"

namespace Torvane {

namespace {
bool IsWebLink(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    return scheme && printable && url.size() > lower.find("//") + 2;
}
}  // namespace

bool LinkRedirect::Redirect(const std::string& url) {
    if (!IsWebLink(url)) {
        Engine::Debug::LogError("LinkRedirect '{}': \"{}\" is not an http or https link; not opened", name(), url);
        return false;
    }
    return Engine::Application::OpenURL(url);
}

}  // namespace Torvane
