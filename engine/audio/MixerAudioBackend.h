#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerLibrary.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// SDL2_mixer on the default audio device. Effects play at normal pitch, centred, at the effect
// volume times their gain; each file that cannot be loaded is reported once on stderr.
class MixerAudioBackend : public AudioBackend {
public:
    // Null when the library did not load or no audio device opens.
    static std::unique_ptr<MixerAudioBackend> open(int sampleRate, MixerLibrary& library);
    ~MixerAudioBackend() override;

    bool preloadEffect(const std::string& fullPath) override;
    unsigned int playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned int soundId) override;
    void pauseEffect(unsigned int soundId) override;
    void resumeEffect(unsigned int soundId) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setSampleRate(int rate) override;

    bool preloadMusic(const std::string& fullPath) override;
    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return musicVolume_; }
    bool isMusicPlaying() const override;

private:
    explicit MixerAudioBackend(const MixerLibrary::Functions& mix) : mix_(&mix) {}

    static bool openDevice(const MixerLibrary::Functions& mix, int sampleRate);
    Mix_Chunk* chunkFor(const std::string& fullPath);
    // The channel now playing that id, or -1.
    int channelOf(unsigned int soundId) const;
    void freeEffects();
    void warnOnce(const std::string& fullPath);

    const MixerLibrary::Functions* mix_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> warned_;
    // Channel -> id of the sound it was last given.
    std::vector<unsigned int> channelIds_;
    unsigned int nextId_ = 1;
    float effectsVolume_ = 1.0f;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
};

} // namespace engine
