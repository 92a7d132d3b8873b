#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using engine::AudioEngine;

namespace {

void putLittleEndian(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A short mono 16-bit tone.
std::string writeWave(const std::string& path, int samples)
{
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataSize = static_cast<uint32_t>(samples) * 2;
    out << "RIFF";
    putLittleEndian(out, 36 + dataSize, 4);
    out << "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 22050, 4);
    putLittleEndian(out, 44100, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out << "data";
    putLittleEndian(out, dataSize, 4);
    for (int i = 0; i < samples; ++i) {
        putLittleEndian(out, (i / 25) % 2 == 0 ? 8000 : static_cast<uint32_t>(-8000), 2);
    }
    return path;
}

class AudioEngineTest : public ::testing::Test {
protected:
    // The silent dummy device, whatever sound hardware the machine has.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    TemporaryDirectory directory_;
};

} // namespace

TEST_F(AudioEngineTest, DummyDeviceOpensTheMixerAndPlaysWithDistinctIds)
{
    AudioEngine audio;
    audio.setMixerSampleRate(22050);
    ASSERT_FALSE(audio.isSilent());
    const std::string tone = writeWave(directory_.path() + "tone.wav", 22050);
    audio.preloadEffect(tone);

    const unsigned int first = audio.playEffect(tone, true);
    const unsigned int second = audio.playEffect(tone, false, 0.5f, 1.0f, 1.0f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio.pauseEffect(first);
    audio.resumeEffect(first);
    audio.stopEffect(first);
    audio.stopEffect(first);
    audio.stopEffect(0);

    // A changed rate reopens the device; effects loaded before still play.
    audio.setMixerSampleRate(44100);
    EXPECT_NE(audio.playEffect(tone), 0u);
}

TEST_F(AudioEngineTest, MissingAndUndecodableFilesPlayNothingAndWarnOncePerFile)
{
    AudioEngine audio;
    ASSERT_FALSE(audio.isSilent());
    const std::string garbage = directory_.path() + "garbage.ogg";
    std::ofstream(garbage) << "not a sound";
    const std::string missing = directory_.path() + "missing.ogg";

    testing::internal::CaptureStderr();
    EXPECT_EQ(audio.playEffect(garbage), 0u);
    EXPECT_EQ(audio.playEffect(garbage), 0u);
    audio.preloadEffect(missing);
    EXPECT_EQ(audio.playEffect(missing), 0u);
    const std::string errors = testing::internal::GetCapturedStderr();

    auto count = [&](const std::string& needle) {
        int n = 0;
        for (size_t at = errors.find(needle); at != std::string::npos; at = errors.find(needle, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("garbage.ogg:"), 1) << errors;
    EXPECT_EQ(count("missing.ogg:"), 1) << errors;
}

TEST_F(AudioEngineTest, MusicPlaysPausesAndStops)
{
    AudioEngine audio;
    const std::string tone = writeWave(directory_.path() + "music.wav", 22050 * 2);
    audio.setBackgroundMusicVolume(0.5f);
    audio.playBackgroundMusic(tone, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    audio.rewindBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
}

TEST_F(AudioEngineTest, WithoutADeviceTheSilentBackendStandsIn)
{
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        AudioEngine audio;
        EXPECT_TRUE(audio.isSilent());
        const std::string tone = writeWave(directory_.path() + "tone.wav", 100);
        EXPECT_EQ(audio.playEffect(tone), 0u);
        audio.playBackgroundMusic(tone, true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.setEffectsVolume(0.25f);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
    }
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(AudioEngineTest, WithoutTheMixerLibraryTheSilentBackendStandsInAndSaysSoOnce)
{
    testing::internal::CaptureStderr();
    engine::MixerLibrary missing("libno-such-mixer.so.0");
    missing.startLoading();
    missing.startLoading();
    {
        AudioEngine audio(nullptr, &missing);
        EXPECT_TRUE(audio.isSilent());
        const std::string tone = writeWave(directory_.path() + "tone.wav", 100);
        EXPECT_EQ(audio.playEffect(tone), 0u);
        audio.playBackgroundMusic(tone, true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }
    EXPECT_EQ(engine::MixerAudioBackend::open(22050, missing), nullptr);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string line = "cannot load libno-such-mixer.so.0";
    EXPECT_NE(errors.find(line), std::string::npos) << errors;
    EXPECT_EQ(errors.find(line), errors.rfind(line)) << errors;
}

TEST_F(AudioEngineTest, TheMixerLoadsOnceWhoeverAsksFirst)
{
    engine::MixerLibrary mixer(engine::MixerLibrary::kSoname);
    std::thread early([&] { mixer.startLoading(); });
    const engine::MixerLibrary::Functions* functions = mixer.functions();
    early.join();
    ASSERT_NE(functions, nullptr);
    EXPECT_EQ(mixer.functions(), functions);
    AudioEngine audio(nullptr, &mixer);
    EXPECT_FALSE(audio.isSilent());
}
