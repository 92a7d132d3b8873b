#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class MixerLibrary;

// Sound effects and background music by full path. The device opens on first use: SDL2_mixer
// when its library loads and an audio device opens, else a silent backend, so the game runs the
// same without sound.
// Used on the rendering thread only.
class AudioEngine {
public:
    static AudioEngine* sharedEngine();

    // Opens the device at a sample rate; null when none opens.
    using Opener = std::function<std::unique_ptr<AudioBackend>(int sampleRate)>;

    // The shared engine's startLoadingInBackground; for the host to call once the first frame
    // is drawn, off the start-up path.
    static void startLoadingMixer();

    // Tests hand in their own backend; null opens the device on first use, with `mixer` (null:
    // the process's own library).
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend = nullptr, MixerLibrary* mixer = nullptr);
    // Opens its device with `open`, for tests of when and where that happens.
    explicit AudioEngine(Opener open);
    // Waits for a background load in progress.
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Before the device opens this only chooses the rate it opens at.
    void setMixerSampleRate(int rate);
    int getMixerSampleRate() const { return sampleRate_; }

    // Loads the mixer, opens the device and decodes the effects preloaded so far on a worker
    // thread, so no first sound waits for them; the next call that needs the device takes it
    // over (waiting for the rest of that work if it comes early). Nothing once the device is
    // open or a load has started.
    void startLoadingInBackground();

    // Once the device is open, decodes now; before, the effect is left to a background load
    // started later, or else decodes when first played.
    void preloadEffect(const std::string& fullPath);
    // A non-zero sound id, or 0 when nothing plays (missing or undecodable file, no device).
    unsigned int playEffect(const std::string& fullPath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void setEffectsVolume(float volume);
    float getEffectsVolume();

    void preloadBackgroundMusic(const std::string& fullPath);
    void playBackgroundMusic(const std::string& fullPath, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume();
    bool isBackgroundMusicPlaying();
    // Music is never muted by the system here, so turning it on only resumes paused music.
    void turnOnBackgroundMusic();
    // A desktop cannot tell; always false.
    bool isOtherAppPlayingMusic() const { return false; }
    // Music paused by losing focus resumes on regaining it; music paused by the game stays paused.
    void onApplicationResignActive();
    void onApplicationBecomeActive();

    // True once the silent backend stands in for a device that did not open (or a library that
    // did not load).
    bool isSilent();

private:
    AudioBackend& backend();

    std::unique_ptr<AudioBackend> backend_;
    Opener open_;
    std::vector<std::string> waitingPreloads_;
    std::future<std::unique_ptr<AudioBackend>> loading_;
    int loadingSampleRate_ = 0;
    int sampleRate_ = 44100;
    bool silent_ = false;
    bool musicPausedByResign_ = false;
};

} // namespace engine
