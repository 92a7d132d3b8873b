/*
 * Loads the mixer with dlopen on a detached thread and gathers its functions into a table of
 * pointers. The worker fills a local table and publishes it, together with the result flags, in
 * one step under the mutex; it is not written again after that. functions() starts the load if
 * nothing did and waits a limited time for it, so an early startLoading() shortens or removes that
 * wait.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/base/Log.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

// dlopen returns in tens of milliseconds; this only keeps a hung loader from hanging the game.
constexpr std::chrono::seconds kLoadWait(10);

} // namespace

MixerLibrary& MixerLibrary::shared()
{
    static MixerLibrary* library = new MixerLibrary(kSoname);
    return *library;
}

MixerLibrary::MixerLibrary(std::string soname) : soname_(std::move(soname))
{
}

MixerLibrary::~MixerLibrary()
{
    // The worker touches nothing of this once it has said it is done.
    std::unique_lock<std::mutex> lock(mutex_);
    // done_ stays false when no load was started, so the wait has to accept !started_ as well.
    // Unlike functions(), it has no time limit.
    loaded_.wait(lock, [this] { return !started_ || done_; });
}

void MixerLibrary::startLoading()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Tested and set under one lock, so two threads calling together start a single worker.
    if (started_)
        return;
    started_ = true;
    // Detached: the process's own library is never destroyed, and nothing need join its worker.
    std::thread([this] { load(); }).detach();
}

void MixerLibrary::load()
{
    Functions functions{};
    void* library = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    bool ok = library != nullptr;
    // After the first failure the remaining lookups are skipped, which leaves that failure's
    // message for dlerror() below. The parameter is a reference, so decltype needs its reference
    // stripped before the cast.
    auto find = [&](auto& function, const char* name) {
        if (ok) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            ok = function != nullptr;
        }
    };
    find(functions.init, "Mix_Init");
    find(functions.quit, "Mix_Quit");
    find(functions.openAudio, "Mix_OpenAudio");
    find(functions.closeAudio, "Mix_CloseAudio");
    find(functions.querySpec, "Mix_QuerySpec");
    find(functions.allocateChannels, "Mix_AllocateChannels");
    find(functions.loadWavRw, "Mix_LoadWAV_RW");
    find(functions.freeChunk, "Mix_FreeChunk");
    find(functions.playChannel, "Mix_PlayChannel");
    find(functions.haltChannel, "Mix_HaltChannel");
    find(functions.pause, "Mix_Pause");
    find(functions.resume, "Mix_Resume");
    find(functions.playing, "Mix_Playing");
    find(functions.volume, "Mix_Volume");
    find(functions.loadMus, "Mix_LoadMUS");
    find(functions.freeMusic, "Mix_FreeMusic");
    find(functions.playMusic, "Mix_PlayMusic");
    find(functions.haltMusic, "Mix_HaltMusic");
    find(functions.pauseMusic, "Mix_PauseMusic");
    find(functions.resumeMusic, "Mix_ResumeMusic");
    find(functions.rewindMusic, "Mix_RewindMusic");
    find(functions.playingMusic, "Mix_PlayingMusic");
    find(functions.pausedMusic, "Mix_PausedMusic");
    find(functions.volumeMusic, "Mix_VolumeMusic");
    if (!ok) {
        // Read and logged before dlclose, which can change the pending message.
        const char* why = dlerror();
        log("audio: cannot load %s (%s); sound is off", soname_.c_str(), why != nullptr ? why : "unknown error");
        if (library != nullptr)
            dlclose(library);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    functions_ = functions;
    ok_ = ok;
    done_ = true;
    // Notified with the mutex still held, so a waiting destructor cannot go on to destroy the
    // condition variable during this call.
    loaded_.notify_all();
}

const MixerLibrary::Functions* MixerLibrary::functions()
{
    startLoading();
    std::unique_lock<std::mutex> lock(mutex_);
    // A timeout is not stored as a failure: a later call waits again and gets the table if the
    // worker has finished by then.
    if (!loaded_.wait_for(lock, kLoadWait, [this] { return done_; })) {
        if (!timeoutLogged_)
            log("audio: %s is still loading; sound is off", soname_.c_str());
        timeoutLogged_ = true;
        return nullptr;
    }
    return ok_ ? &functions_ : nullptr;
}

} // namespace engine
