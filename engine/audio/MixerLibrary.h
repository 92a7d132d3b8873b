#pragma once

#include <SDL_mixer.h>

#include <condition_variable>
#include <mutex>
#include <string>

namespace engine {

// SDL2_mixer, loaded at run time on a worker thread: the mixer and the codecs it pulls in are a
// good part of the dynamic loader's work at start-up, and no sound plays before the first tap.
// The library stays loaded to the end of the process.
class MixerLibrary {
public:
    // The mixer's functions the audio backend calls, typed by the header's own declarations.
    struct Functions {
        decltype(&Mix_Init) init;
        decltype(&Mix_Quit) quit;
        decltype(&Mix_OpenAudio) openAudio;
        decltype(&Mix_CloseAudio) closeAudio;
        decltype(&Mix_QuerySpec) querySpec;
        decltype(&Mix_AllocateChannels) allocateChannels;
        decltype(&Mix_LoadWAV_RW) loadWavRw;
        decltype(&Mix_FreeChunk) freeChunk;
        decltype(&Mix_PlayChannel) playChannel;
        decltype(&Mix_HaltChannel) haltChannel;
        decltype(&Mix_Pause) pause;
        decltype(&Mix_Resume) resume;
        decltype(&Mix_Playing) playing;
        decltype(&Mix_Volume) volume;
        decltype(&Mix_LoadMUS) loadMus;
        decltype(&Mix_FreeMusic) freeMusic;
        decltype(&Mix_PlayMusic) playMusic;
        decltype(&Mix_HaltMusic) haltMusic;
        decltype(&Mix_PauseMusic) pauseMusic;
        decltype(&Mix_ResumeMusic) resumeMusic;
        decltype(&Mix_RewindMusic) rewindMusic;
        decltype(&Mix_PlayingMusic) playingMusic;
        decltype(&Mix_PausedMusic) pausedMusic;
        decltype(&Mix_VolumeMusic) volumeMusic;
    };

    static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

    // The process's own, of kSoname; never destroyed.
    static MixerLibrary& shared();

    // `soname` as dlopen takes it; tests name one that is missing.
    explicit MixerLibrary(std::string soname);
    // Waits for a load in progress.
    ~MixerLibrary();
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    // Starts the load on a worker thread; later calls do nothing. Safe from any thread.
    void startLoading();
    // Waits for the load, starting it if nothing did. Null when the library or one of its
    // functions is missing (said once in the log) or the load takes longer than any load should.
    const Functions* functions();

private:
    void load();

    const std::string soname_;
    std::mutex mutex_;
    std::condition_variable loaded_;
    bool started_ = false;
    bool done_ = false;
    bool ok_ = false;
    bool timeoutLogged_ = false;
    Functions functions_{};
};

} // namespace engine
