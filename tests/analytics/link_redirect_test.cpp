/*
 * Checks that LinkRedirect hands http and https links to the platform and turns other strings down
 * with a logged error. The fixture replaces the application's URL opener with one that records
 * each URL, so nothing really opens and a test can compare exactly what got through.
 */
#include "analytics/link_redirect.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace Torvane {
namespace {

class LinkRedirectTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Debug::SetEcho(false);
        // The lambda writes into this fixture's vector, so it must not be called once the fixture
        // is gone.
        Engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        redirect = &Engine::World::CreateGameObject("Links").AddComponent<LinkRedirect>();
    }
    void TearDown() override {
        Engine::Application::Reset();
        Engine::Debug::SetEcho(true);
        EngineFixture::TearDown();
    }

    std::vector<std::string> opened;
    LinkRedirect* redirect = nullptr;
};

TEST_F(LinkRedirectTest, OpensWebLinksThroughThePlatform) {
    EXPECT_TRUE(redirect->Redirect("https://example.org/privacy"));
    EXPECT_TRUE(redirect->Redirect("http://example.org/a?b=c&d=%20e#top"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "http://example.org/a?b=c&d=%20e#top"}));
}

TEST_F(LinkRedirectTest, AnythingButAWebLinkIsRefusedWithAnError) {
    // Near misses count too: a scheme with no host, one without its colon, and a space, newline or
    // DEL (0x7f) inside an otherwise good link.
    const char* refused[] = {
        "",
        "https://",
        "example.org",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "HTTPS//example.org",
        "https://example.org/a b",
        "https://example.org/\n--help",
        "https://example.org/\x7f",
    };
    for (const char* url : refused) {
        // A fresh capture per URL keeps one refusal's error from satisfying the check for the
        // next.
        Engine::LogCapture log;
        EXPECT_FALSE(redirect->Redirect(url)) << url;
        EXPECT_TRUE(log.HasError("not an http or https link")) << url;
    }
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace Torvane
