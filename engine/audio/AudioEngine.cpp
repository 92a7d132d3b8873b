#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/SingletonSlot.h"

namespace engine {

AudioEngine* AudioEngine::sharedEngine()
{
    static SingletonSlot<AudioEngine> slot;
    return slot.get([] { return new AudioEngine(); });
}

void AudioEngine::startLoadingMixer()
{
    MixerLibrary::shared().startLoading();
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend, MixerLibrary* mixer)
    : backend_(std::move(backend)), mixer_(mixer != nullptr ? mixer : &MixerLibrary::shared())
{
}

AudioBackend& AudioEngine::backend()
{
    if (!backend_) {
        backend_ = MixerAudioBackend::open(sampleRate_, *mixer_);
        if (!backend_) {
            backend_ = std::make_unique<NullAudioBackend>();
            silent_ = true;
        }
    }
    return *backend_;
}

bool AudioEngine::isSilent()
{
    backend();
    return silent_;
}

void AudioEngine::setMixerSampleRate(int rate)
{
    if (rate <= 0 || rate == sampleRate_) {
        return;
    }
    sampleRate_ = rate;
    if (backend_) {
        backend_->setSampleRate(rate);
    }
}

void AudioEngine::preloadEffect(const std::string& fullPath)
{
    backend().preloadEffect(fullPath);
}

unsigned int AudioEngine::playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain)
{
    return backend().playEffect(fullPath, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(unsigned int soundId)
{
    backend().stopEffect(soundId);
}

void AudioEngine::pauseEffect(unsigned int soundId)
{
    backend().pauseEffect(soundId);
}

void AudioEngine::resumeEffect(unsigned int soundId)
{
    backend().resumeEffect(soundId);
}

void AudioEngine::setEffectsVolume(float volume)
{
    backend().setEffectsVolume(volume);
}

float AudioEngine::getEffectsVolume()
{
    return backend().getEffectsVolume();
}

void AudioEngine::preloadBackgroundMusic(const std::string& fullPath)
{
    backend().preloadMusic(fullPath);
}

void AudioEngine::playBackgroundMusic(const std::string& fullPath, bool loop)
{
    backend().playMusic(fullPath, loop);
}

void AudioEngine::stopBackgroundMusic()
{
    backend().stopMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    backend().pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    backend().resumeMusic();
}

void AudioEngine::rewindBackgroundMusic()
{
    backend().rewindMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    backend().setMusicVolume(volume);
}

float AudioEngine::getBackgroundMusicVolume()
{
    return backend().getMusicVolume();
}

bool AudioEngine::isBackgroundMusicPlaying()
{
    return backend().isMusicPlaying();
}

void AudioEngine::turnOnBackgroundMusic()
{
    resumeBackgroundMusic();
}

void AudioEngine::onApplicationResignActive()
{
    if (isBackgroundMusicPlaying()) {
        pauseBackgroundMusic();
        musicPausedByResign_ = true;
    }
}

void AudioEngine::onApplicationBecomeActive()
{
    if (musicPausedByResign_) {
        musicPausedByResign_ = false;
        resumeBackgroundMusic();
    }
}

} // namespace engine
