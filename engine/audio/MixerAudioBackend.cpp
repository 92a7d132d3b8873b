#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

constexpr int kChannels = 32;

int mixerVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

bool MixerAudioBackend::openDevice(int sampleRate)
{
    if (Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        return false;
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(int sampleRate)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (!openDevice(sampleRate)) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->channelIds_.assign(kChannels, 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend()
{
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
    }
    freeEffects();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::freeEffects()
{
    Mix_HaltChannel(-1);
    for (auto& entry : chunks_) {
        Mix_FreeChunk(entry.second);
    }
    chunks_.clear();
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void MixerAudioBackend::warnOnce(const std::string& fullPath)
{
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
    Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 0) : nullptr;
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
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) {
        return 0;
    }
    Mix_Volume(channel, mixerVolume(effectsVolume_ * gain));
    const unsigned int id = nextId_++;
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
        if (channelIds_[channel] == soundId && Mix_Playing(static_cast<int>(channel))) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

void MixerAudioBackend::stopEffect(unsigned int soundId)
{
    const int channel = channelOf(soundId);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelIds_[channel] = 0;
    }
}

void MixerAudioBackend::pauseEffect(unsigned int soundId)
{
    const int channel = channelOf(soundId);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void MixerAudioBackend::resumeEffect(unsigned int soundId)
{
    const int channel = channelOf(soundId);
    if (channel >= 0) {
        Mix_Resume(channel);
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
    if (Mix_QuerySpec(&currentRate, &format, &channels) != 0 && currentRate == rate) {
        return;
    }
    // Chunks are converted to the device's rate when loaded, so they are decoded again.
    const bool musicWasPlaying = isMusicPlaying();
    Mix_HaltMusic();
    freeEffects();
    Mix_CloseAudio();
    if (!openDevice(rate) && !openDevice(currentRate)) {
        return;
    }
    if (musicWasPlaying && music_ != nullptr) {
        Mix_PlayMusic(music_, musicLoops_ ? -1 : 1);
    }
}

bool MixerAudioBackend::preloadMusic(const std::string& fullPath)
{
    if (music_ != nullptr && musicPath_ == fullPath) {
        return true;
    }
    Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
    if (music == nullptr) {
        warnOnce(fullPath);
        return false;
    }
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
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
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void MixerAudioBackend::stopMusic()
{
    Mix_HaltMusic();
}

void MixerAudioBackend::pauseMusic()
{
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic()
{
    Mix_ResumeMusic();
}

void MixerAudioBackend::rewindMusic()
{
    if (Mix_PlayingMusic()) {
        Mix_RewindMusic();
    }
}

void MixerAudioBackend::setMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

bool MixerAudioBackend::isMusicPlaying() const
{
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

} // namespace engine
