#pragma once

#include <string>

namespace engine {

// What the audio engine needs of a sound device. Sound ids are non-zero; 0 means "not played".
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // False when the file is missing or cannot be decoded.
    virtual bool preloadEffect(const std::string& fullPath) = 0;
    virtual unsigned int playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) = 0;
    // An id that is no longer playing is ignored.
    virtual void stopEffect(unsigned int soundId) = 0;
    virtual void pauseEffect(unsigned int soundId) = 0;
    virtual void resumeEffect(unsigned int soundId) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    // Reopens the device at the new rate; effects loaded before are decoded again on use.
    virtual void setSampleRate(int rate) = 0;

    virtual bool preloadMusic(const std::string& fullPath) = 0;
    virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() const = 0;
    virtual bool isMusicPlaying() const = 0;
};

} // namespace engine
