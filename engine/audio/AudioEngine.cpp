/*
 * Forwards sound calls to a backend that is opened as late as possible. Calls that need the device
 * go through backend(), which takes over the result of a background load, opens the device itself,
 * or falls back to the silent backend. Effect paths and the sample rate given earlier are held in
 * members, and a background load takes both along. The focus handlers share one flag, so that they
 * resume only music they paused themselves.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/SingletonSlot.h"

#include <SDL_thread.h>

#include <algorithm>

namespace engine {

AudioEngine* AudioEngine::sharedEngine()
{
    static SingletonSlot<AudioEngine> slot;
    return slot.get([] { return new AudioEngine(); });
}

void AudioEngine::startLoadingMixer()
{
    sharedEngine()->startLoadingInBackground();
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend, MixerLibrary* mixer) : backend_(std::move(backend))
{
    MixerLibrary* library = mixer != nullptr ? mixer : &MixerLibrary::shared();
    // Keeps a plain pointer, so the library has to outlive every later use of the opener.
    open_ = [library](int sampleRate) -> std::unique_ptr<AudioBackend> {
        return MixerAudioBackend::open(sampleRate, *library);
    };
}

AudioEngine::AudioEngine(Opener open) : open_(std::move(open))
{
}

AudioEngine::~AudioEngine()
{
    if (loading_.valid())
        loading_.wait();
}

void AudioEngine::startLoadingInBackground()
{
    if (backend_ || loading_.valid())
        return;
    loadingSampleRate_ = sampleRate_;
    // The worker gets its own copies of the opener and rate and takes over the path list, so it
    // shares no member with this thread. The async policy forces a real thread; the default one
    // could put the work off until get().
    loading_ = std::async(std::launch::async, [open = open_, rate = sampleRate_, paths = std::move(waitingPreloads_)] {
        std::unique_ptr<AudioBackend> device = open(rate);
        if (device)
            for (const std::string& path : paths)
                device->preloadEffect(path);
        // SDL keeps per-thread data (its error text) for threads it did not start until
        // told they are done.
        SDL_TLSCleanup();
        return device;
    });
    waitingPreloads_.clear();
}

// Leaves backend_ set on return, so callers need no null check. The choice is made once: after
// falling back to the silent backend the device is not tried again.
AudioBackend& AudioEngine::backend()
{
    if (!backend_) {
        if (loading_.valid()) {
            // get() waits for the worker and empties loading_. If the rate went from 44100 to
            // 22050 meanwhile, the device still has 44100 and is switched here.
            backend_ = loading_.get();
            if (backend_ && sampleRate_ != loadingSampleRate_)
                backend_->setSampleRate(sampleRate_);
        } else {
            backend_ = open_(sampleRate_);
        }
        // Without a background load these decode when first played.
        waitingPreloads_.clear();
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

// A path given while a load is running is not queued, as the worker already took its list; the
// effect then decodes when first played.
void AudioEngine::preloadEffect(const std::string& fullPath)
{
    if (backend_)
        backend_->preloadEffect(fullPath);
    else if (!loading_.valid() &&
             std::find(waitingPreloads_.begin(), waitingPreloads_.end(), fullPath) == waitingPreloads_.end())
        waitingPreloads_.push_back(fullPath);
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

// Opens the device right away, unlike preloadEffect, which can wait.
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
    // A second call finds the music paused and leaves the flag as it was.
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
