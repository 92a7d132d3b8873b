/*
 * Plays effects and music through the mixer's function table. open brings up the library, SDL
 * audio and the device in that order, and the destructor closes the device before shutting SDL
 * audio down. Decoded effects are cached by path in chunks_, while channelIds_ ties each mixer
 * channel to the sound id last played on it, which is how stop, pause and resume find their
 * channel. At most one music file is held, and playing music goes through preloading it.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

constexpr int kChannels = 32;

// Rounds to the nearest step: 0.7 of 128 is 89.6 and gives 90, where a bare cast would give 89.
int mixerVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

bool MixerAudioBackend::openDevice(const MixerLibrary::Functions& mix, int sampleRate)
{
    if (mix.openAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        return false;
    }
    // Needed after every open, since a newly opened mixer starts with its default channel count,
    // and channelIds_ has kChannels entries.
    mix.allocateChannels(kChannels);
    return true;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(int sampleRate, MixerLibrary& library)
{
    const MixerLibrary::Functions* mix = library.functions();
    if (mix == nullptr) {
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    mix->init(MIX_INIT_OGG);
    if (!openDevice(*mix, sampleRate)) {
        // Undoes the earlier steps by hand, as no object exists yet whose destructor would.
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(*mix));
    backend->channelIds_.assign(kChannels, 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend()
{
    mix_->haltMusic();
    if (music_ != nullptr) {
        mix_->freeMusic(music_);
    }
    freeEffects();
    mix_->closeAudio();
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::freeEffects()
{
    // Channels stop before their chunks are freed, so none plays freed samples; the ids are
    // cleared below because those sounds are gone.
    mix_->haltChannel(-1);
    for (auto& entry : chunks_) {
        mix_->freeChunk(entry.second);
    }
    chunks_.clear();
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void MixerAudioBackend::warnOnce(const std::string& fullPath)
{
    // insert reports whether the path was new, so a sound retried every frame prints one line.
    if (warned_.insert(fullPath).second) {
        std::fprintf(stderr, "[audio] cannot load %s: %s\n", fullPath.c_str(), Mix_GetError());
    }
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& fullPath)
{
    auto found = chunks_.find(fullPath);
    if (found != chunks_.end()) {
        return found->second;
    }
    // The mixer does not always free the stream of a file it fails to decode, so it is closed here.
    SDL_RWops* stream = SDL_RWFromFile(fullPath.c_str(), "rb");
    Mix_Chunk* chunk = stream != nullptr ? mix_->loadWavRw(stream, 0) : nullptr;
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (chunk == nullptr) {
        warnOnce(fullPath);
        return nullptr;
    }
    chunks_[fullPath] = chunk;
    return chunk;
}

bool MixerAudioBackend::preloadEffect(const std::string& fullPath)
{
    return chunkFor(fullPath) != nullptr;
}

unsigned int MixerAudioBackend::playEffect(const std::string& fullPath, bool loop, float, float, float gain)
{
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (chunk == nullptr) {
        return 0;
    }
    // Channel -1 asks for a free one; when all are busy the call gives -1 and the effect is
    // dropped. Here loops counts extra plays, so 0 means once.
    const int channel = mix_->playChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) {
        return 0;
    }
    mix_->volume(channel, mixerVolume(effectsVolume_ * gain));
    const unsigned int id = nextId_++;
    // Unsigned overflow wraps to 0, which means not played, so it is skipped.
    if (nextId_ == 0) {
        nextId_ = 1;
    }
    channelIds_[channel] = id;
    return id;
}

int MixerAudioBackend::channelOf(unsigned int soundId) const
{
    if (soundId == 0) {
        return -1;
    }
    for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
        // Ids stay in the table after a sound ends by itself, hence the check with the mixer. A
        // paused channel still counts as playing, so resumeEffect finds it.
        if (channelIds_[channel] == soundId && mix_->playing(static_cast<int>(channel))) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

void MixerAudioBackend::stopEffect(unsigned int soundId)
{
    const int channel = channelOf(soundId);
    if (channel >= 0) {
        mix_->haltChannel(channel);
        channelIds_[channel] = 0;
    }
}

void MixerAudioBackend::pauseEffect(unsigned int soundId)
{
    const int channel = channelOf(soundId);
    if (channel >= 0) {
        mix_->pause(channel);
    }
}

void MixerAudioBackend::resumeEffect(unsigned int soundId)
{
    const int channel = channelOf(soundId);
    if (channel >= 0) {
        mix_->resume(channel);
    }
}

void MixerAudioBackend::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void MixerAudioBackend::setSampleRate(int rate)
{
    int currentRate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (mix_->querySpec(&currentRate, &format, &channels) != 0 && currentRate == rate) {
        return;
    }
    // Chunks are converted to the device's rate when loaded, so they are decoded again.
    const bool musicWasPlaying = isMusicPlaying();
    mix_->haltMusic();
    freeEffects();
    mix_->closeAudio();
    if (!openDevice(*mix_, rate) && !openDevice(*mix_, currentRate)) {
        return;
    }
    // The loaded music outlives the reopening, but starts from its beginning.
    if (musicWasPlaying && music_ != nullptr) {
        mix_->playMusic(music_, musicLoops_ ? -1 : 1);
    }
}

bool MixerAudioBackend::preloadMusic(const std::string& fullPath)
{
    if (music_ != nullptr && musicPath_ == fullPath) {
        return true;
    }
    // Loaded before the old music is let go, so a failed load leaves that playing.
    Mix_Music* music = mix_->loadMus(fullPath.c_str());
    if (music == nullptr) {
        warnOnce(fullPath);
        return false;
    }
    mix_->haltMusic();
    if (music_ != nullptr) {
        mix_->freeMusic(music_);
    }
    music_ = music;
    musicPath_ = fullPath;
    return true;
}

bool MixerAudioBackend::playMusic(const std::string& fullPath, bool loop)
{
    if (!preloadMusic(fullPath)) {
        return false;
    }
    musicLoops_ = loop;
    mix_->volumeMusic(mixerVolume(musicVolume_));
    // Music loops count total plays, so 1 means once, unlike playChannel.
    return mix_->playMusic(music_, loop ? -1 : 1) == 0;
}

void MixerAudioBackend::stopMusic()
{
    mix_->haltMusic();
}

void MixerAudioBackend::pauseMusic()
{
    mix_->pauseMusic();
}

void MixerAudioBackend::resumeMusic()
{
    mix_->resumeMusic();
}

void MixerAudioBackend::rewindMusic()
{
    if (mix_->playingMusic()) {
        mix_->rewindMusic();
    }
}

void MixerAudioBackend::setMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mix_->volumeMusic(mixerVolume(musicVolume_));
}

bool MixerAudioBackend::isMusicPlaying() const
{
    // The mixer reports paused music as playing, so both are asked.
    return mix_->playingMusic() != 0 && mix_->pausedMusic() == 0;
}

} // namespace engine
