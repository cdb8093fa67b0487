/*
 * Pins down how a clip turns a flat sample array into a playing time, and what its constructor
 * refuses. The array size divided by the channel count gives the frames, and frames divided by the
 * frequency give the seconds. Bad input has to throw std::invalid_argument with a message naming
 * both the clip and the fault.
 */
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
    // 88200 floats in two channels make 44100 frames, so samples() counts frames, not floats.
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
    // Caught by hand because the message is checked as well as the type; a different exception
    // type would leave the loop and end the test.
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

}  // namespace
}  // namespace Torvane::Engine
