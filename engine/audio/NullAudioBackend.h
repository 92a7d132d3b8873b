/*
 * Implements the audio interface with fixed answers: loading and starting music report false, and
 * the calls that control a sound have no effect. The two volumes are its only state, and they
 * affect nothing else.
 */
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// The silent device used when no audio device opens: nothing plays, volumes are remembered.
class NullAudioBackend : public AudioBackend {
public:
    bool preloadEffect(const std::string&) override { return false; }
    // Every call gives the same id, 0, while MixerAudioBackend starts its ids at 1. The calls
    // below ignore the id they are given.
    unsigned int playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(unsigned int) override {}
    void pauseEffect(unsigned int) override {}
    void resumeEffect(unsigned int) override {}
    // Stored unclamped: 1.5 reads back as 1.5.
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    float getEffectsVolume() const override { return effectsVolume_; }
    void setSampleRate(int) override {}

    bool preloadMusic(const std::string&) override { return false; }
    bool playMusic(const std::string&, bool) override { return false; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void rewindMusic() override {}
    void setMusicVolume(float volume) override { musicVolume_ = volume; }
    float getMusicVolume() const override { return musicVolume_; }
    bool isMusicPlaying() const override { return false; }

private:
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

} // namespace engine
