#include "engine/audio/audio_clip.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Torvane::Engine {
namespace {

TEST(AudioClip, LengthIsFramesOverFrequency) {
    AudioClip mono("mono", std::vector<float>(11025, 0.0f), 1, 22050);
    EXPECT_EQ(mono.samples(), 11025u);
    EXPECT_FLOAT_EQ(mono.length(), 0.5f);
    AudioClip stereo("stereo", std::vector<float>(2 * 44100, 0.0f), 2, 44100);
    EXPECT_EQ(stereo.samples(), 44100u);
    EXPECT_FLOAT_EQ(stereo.length(), 1.0f);
    AudioClip empty("empty", {}, 1, 22050);
    EXPECT_EQ(empty.length(), 0.0f);
}

TEST(AudioClip, RejectsBadDataNamingTheClip) {
    struct Case {
        const char* what;
        std::vector<float> data;
        int channels;
        int frequency;
        const char* message;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"no channels", {0, 0}, 0, 22050, "channels must be 1 or 2"},
        {"three channels", {0, 0, 0}, 3, 22050, "channels must be 1 or 2"},
        {"zero frequency", {0}, 1, 0, "frequency"},
        {"negative frequency", {0}, 1, -44100, "frequency"},
        {"half a frame", {0, 0, 0}, 2, 22050, "whole frames"},
        {"not a number", {0, nan, 0}, 1, 22050, "sample 1 is not finite"},
        {"infinite", {std::numeric_limits<float>::infinity()}, 1, 22050, "sample 0 is not finite"},
    };
    for (const Case& c : cases) {
        try {
            AudioClip clip("Bad", c.data, c.channels, c.frequency);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"Bad\""), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        }
    }
}

// A clip made on demand has its length at once and its samples from the first read on, made
// once; a maker that breaks its promise is named, and not taken as made.
TEST(AudioClip, SamplesOnDemandAreMadeOnceWhenFirstRead) {
    int made = 0;
    AudioClip clip("later", 4, 2, 22050, [&made] {
        ++made;
        return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    });
    EXPECT_EQ(clip.samples(), 4u);
    EXPECT_FLOAT_EQ(clip.length(), 4.0f / 22050.0f);
    EXPECT_FALSE(clip.loaded());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip.data().size(), 8u);
    EXPECT_EQ(clip.data()[7], 0.8f);
    EXPECT_TRUE(clip.loaded());
    EXPECT_EQ(made, 1);

    AudioClip shortClip("Broken", 3, 1, 22050, [] { return std::vector<float>{0.0f, 0.0f}; });
    try {
        (void)shortClip.data();
        ADD_FAILURE() << "a short maker was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Broken\": made 2 samples, expected 3 frames"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(shortClip.loaded());
    AudioClip nanClip("Broken", 2, 1, 22050,
                      [] { return std::vector<float>{0.0f, std::numeric_limits<float>::quiet_NaN()}; });
    EXPECT_THROW((void)nanClip.data(), std::invalid_argument);
    EXPECT_THROW(AudioClip("NoMaker", 2, 1, 22050, nullptr), std::invalid_argument);
    EXPECT_THROW(AudioClip("Mono", 2, 3, 22050, [] { return std::vector<float>{}; }), std::invalid_argument);
}

}  // namespace
}  // namespace Torvane::Engine
