/*
 * Exercises AudioEngine against three kinds of device. With SDL's dummy driver the real mixer
 * opens and plays generated wave files; with an unknown driver or library name the engine has to
 * fall back to silence; and with a recording fake the tests see which thread opened the device and
 * decoded each effect. The fake writes to a log owned by the test, which outlives the engine. The
 * SDL driver is chosen through the process environment, so a test that changes it has to put it
 * back.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using engine::AudioEngine;

namespace {

// Writes the low byte first, whatever the host's byte order: 22050 is 0x5622 and goes out as 22
// 56. Bytes above the count are dropped, which is how a negative sample passed as uint32_t keeps
// its 16-bit two's complement form.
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
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data header make 36, plus the samples.
    putLittleEndian(out, 36 + dataSize, 4);
    out << "WAVEfmt ";
    // The format chunk: its length, PCM, one channel, the sample rate, bytes per second (22050 *
    // 2), bytes per frame and bits per sample. These have to agree with each other and with the
    // two bytes written per sample below.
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
        // A square wave that changes sign every 25 samples, so a period is 50 samples and the
        // pitch 22050 / 50 = 441 Hz.
        putLittleEndian(out, (i / 25) % 2 == 0 ? 8000 : static_cast<uint32_t>(-8000), 2);
    }
    // The stream closes as the function returns, so the file is complete before a caller opens it.
    return path;
}

// The driver is set once, before the suite's first engine is built, and stays set for the process.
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
    // Stops here without a mixer, because the silent backend returns 0 for each play and the id
    // checks would mislead.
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
    // Stopping an id twice, or stopping 0, the id of a failed play, only has to return without
    // harm.
    audio.stopEffect(first);
    audio.stopEffect(0);

    // A changed rate reopens the device; effects loaded before still play.
    audio.setMixerSampleRate(44100);
    EXPECT_NE(audio.playEffect(tone), 0u);
}

TEST_F(AudioEngineTest, MissingAndUndecodableFilesPlayNothingAndWarnOncePerFile)
{
    AudioEngine audio;
    // The silent backend also returns 0 from a play, so without this the test could pass with
    // nothing ever decoded.
    ASSERT_FALSE(audio.isSilent());
    const std::string garbage = directory_.path() + "garbage.ogg";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // first play.
    std::ofstream(garbage) << "not a sound";
    const std::string missing = directory_.path() + "missing.ogg";

    testing::internal::CaptureStderr();
    EXPECT_EQ(audio.playEffect(garbage), 0u);
    EXPECT_EQ(audio.playEffect(garbage), 0u);
    // The failed preload and the failed play after it share one warning.
    audio.preloadEffect(missing);
    EXPECT_EQ(audio.playEffect(missing), 0u);
    const std::string errors = testing::internal::GetCapturedStderr();

    auto count = [&](const std::string& needle) {
        int n = 0;
        // Continues one character past each hit until find returns npos.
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
    // Two seconds of sound, looped, so the music cannot run out between the checks.
    const std::string tone = writeWave(directory_.path() + "music.wav", 22050 * 2);
    audio.setBackgroundMusicVolume(0.5f);
    audio.playBackgroundMusic(tone, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    // Paused music counts as not playing, so the check after the rewind also shows that the resume
    // worked.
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
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The engine lives in its own scope so that it is gone before the driver is restored. The
        // checks inside are EXPECT, not ASSERT, since an early return would leave the bad driver
        // set for later tests.
        AudioEngine audio;
        EXPECT_TRUE(audio.isSilent());
        const std::string tone = writeWave(directory_.path() + "tone.wav", 100);
        EXPECT_EQ(audio.playEffect(tone), 0u);
        audio.playBackgroundMusic(tone, true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        // Volumes are remembered even when nothing can sound.
        audio.setEffectsVolume(0.25f);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
    }
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        // A variable that was unset is removed again, not left behind as an empty string.
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(AudioEngineTest, WithoutTheMixerLibraryTheSilentBackendStandsInAndSaysSoOnce)
{
    // Capturing starts before the library object exists, so a message from any later step is
    // counted.
    testing::internal::CaptureStderr();
    engine::MixerLibrary missing("libno-such-mixer.so.0");
    missing.startLoading();
    missing.startLoading();
    {
        // The engine gets a pointer to the library, which therefore is declared outside this scope
        // and outlives it.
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
    // The first and the last match are at the same place only if the line was printed once,
    // despite two load requests, an engine and a direct open.
    EXPECT_EQ(errors.find(line), errors.rfind(line)) << errors;
}

TEST_F(AudioEngineTest, TheMixerLoadsOnceWhoeverAsksFirst)
{
    engine::MixerLibrary mixer(engine::MixerLibrary::kSoname);
    // Races with the call to functions() on this thread; either may come first, and both must end
    // with the same table.
    std::thread early([&] { mixer.startLoading(); });
    const engine::MixerLibrary::Functions* functions = mixer.functions();
    // Joined before the ASSERT, whose early return would destroy a joinable thread and terminate
    // the process.
    early.join();
    ASSERT_NE(functions, nullptr);
    EXPECT_EQ(mixer.functions(), functions);
    AudioEngine audio(nullptr, &mixer);
    EXPECT_FALSE(audio.isSilent());
}

namespace {

// A device that notes on which thread it opened and decoded, and which plays had to decode.
class RecordingDevice : public engine::NullAudioBackend {
public:
    // The mutex guards the other fields, which the loading thread and the test both touch. A
    // default openedOn means that no device has opened yet.
    struct Log {
        std::mutex mutex;
        std::thread::id openedOn;
        std::vector<std::pair<std::string, std::thread::id>> decoded;
        std::vector<std::string> decodedAtPlay;
    };
    explicit RecordingDevice(Log& log) : log_(log) {}
    bool preloadEffect(const std::string& fullPath) override
    {
        std::lock_guard<std::mutex> lock(log_.mutex);
        log_.decoded.emplace_back(fullPath, std::this_thread::get_id());
        return true;
    }
    unsigned int playEffect(const std::string& fullPath, bool, float, float, float) override
    {
        std::lock_guard<std::mutex> lock(log_.mutex);
        bool known = false;
        for (const auto& entry : log_.decoded)
            known = known || entry.first == fullPath;
        // A play without an earlier preload stands for a decode at play time. It is not added to
        // decoded, so playing the same path again would be logged again.
        if (!known)
            log_.decodedAtPlay.push_back(fullPath);
        return 1;
    }

private:
    Log& log_;
};

// The returned opener notes the thread it is called on and ignores its argument. It captures the
// log by reference, so the log must outlive the engine that holds the opener.
AudioEngine::Opener recordingOpener(RecordingDevice::Log& log)
{
    return [&log](int) -> std::unique_ptr<engine::AudioBackend> {
        std::lock_guard<std::mutex> lock(log.mutex);
        log.openedOn = std::this_thread::get_id();
        return std::make_unique<RecordingDevice>(log);
    };
}

} // namespace

TEST(AudioEnginePreloadTest, EffectsPreloadedBeforeTheDeviceOpensDecodeOnTheBackgroundLoad)
{
    RecordingDevice::Log log;
    {
        AudioEngine audio(recordingOpener(log));
        audio.preloadEffect("shot.ogg");
        audio.preloadEffect("burst.ogg");
        {
            std::lock_guard<std::mutex> lock(log.mutex);
            EXPECT_EQ(log.openedOn, std::thread::id()) << "nothing opens or decodes before the load starts";
            EXPECT_TRUE(log.decoded.empty());
        }
        audio.startLoadingInBackground();
        // A second start must not open or decode again, or the count of three below would be
        // exceeded.
        audio.startLoadingInBackground();
        // Played right after the start, perhaps with the load still under way; the play has to
        // wait for the preload, or the path would end up in decodedAtPlay.
        EXPECT_EQ(audio.playEffect("shot.ogg"), 1u);
        EXPECT_EQ(audio.playEffect("burst.ogg"), 1u);
        EXPECT_EQ(audio.playEffect("click.ogg"), 1u);
        // Once the device is open a preload decodes at once, here.
        audio.preloadEffect("star.ogg");
    }
    const std::thread::id here = std::this_thread::get_id();
    EXPECT_NE(log.openedOn, here);
    // An ASSERT, because the lines below index the vector.
    ASSERT_EQ(log.decoded.size(), 3u);
    EXPECT_EQ(log.decoded[0], std::make_pair(std::string("shot.ogg"), log.openedOn));
    EXPECT_EQ(log.decoded[1], std::make_pair(std::string("burst.ogg"), log.openedOn));
    EXPECT_EQ(log.decoded[2], std::make_pair(std::string("star.ogg"), here));
    EXPECT_EQ(log.decodedAtPlay, std::vector<std::string>{"click.ogg"}) << "only the effect nobody preloaded";
}

TEST(AudioEnginePreloadTest, WithoutABackgroundLoadTheFirstSoundOpensTheDeviceAndPreloadsWaitForTheirPlay)
{
    RecordingDevice::Log log;
    {
        AudioEngine audio(recordingOpener(log));
        audio.preloadEffect("shot.ogg");
        EXPECT_EQ(audio.playEffect("click.ogg"), 1u);
        EXPECT_EQ(audio.playEffect("shot.ogg"), 1u);
    }
    // The first play opened the device on the calling thread, and the pending preload of shot.ogg
    // was left to its own play.
    EXPECT_EQ(log.openedOn, std::this_thread::get_id());
    EXPECT_TRUE(log.decoded.empty()) << "the first sound does not wait for every preload";
    EXPECT_EQ(log.decodedAtPlay, (std::vector<std::string>{"click.ogg", "shot.ogg"}));
}

TEST_F(AudioEngineTest, TheBackgroundLoadOpensTheDummyDeviceWithItsEffects)
{
    AudioEngine audio;
    audio.setMixerSampleRate(22050);
    const std::string tone = writeWave(directory_.path() + "tone.wav", 2205);
    audio.preloadEffect(tone);
    audio.startLoadingInBackground();
    // Asked while the load may still be running, so the answer has to take its result into
    // account.
    EXPECT_FALSE(audio.isSilent());
    EXPECT_EQ(audio.getMixerSampleRate(), 22050);
    EXPECT_NE(audio.playEffect(tone), 0u);
}
