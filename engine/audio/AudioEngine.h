#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class MixerLibrary;

// Sound effects and background music by full path. The device opens on first use: SDL2_mixer
// when its library loads and an audio device opens, else a silent backend, so the game runs the
// same without sound.
// Used on the rendering thread only.
class AudioEngine {
public:
    static AudioEngine* sharedEngine();

    // Loads the mixer library on a worker thread, so the first sound need not wait for it; for
    // the host to call once the first frame is drawn, off the start-up path.
    static void startLoadingMixer();

    // Tests hand in their own backend; null opens the device on first use, with `mixer` (null:
    // the process's own library).
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend = nullptr, MixerLibrary* mixer = nullptr);
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Before the device opens this only chooses the rate it opens at.
    void setMixerSampleRate(int rate);
    int getMixerSampleRate() const { return sampleRate_; }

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
    MixerLibrary* mixer_;
    int sampleRate_ = 44100;
    bool silent_ = false;
    bool musicPausedByResign_ = false;
};

} // namespace engine
