/*
 * Plays the game's sound effects and music through the audio engine. An effect call turns its key
 * into a file name by way of the table the constructor fills, then reaches play(), which applies
 * the sound switch and the repeat limit, resolves the path and returns the engine's sound id.
 * Music calls go to the engine without consulting the effect switch. LoopingSound sits on top of
 * the manager and counts its holders, so that several of them share one engine loop. Resolved
 * paths and last play times are kept per file name for as long as the manager lives.
 */
#include "src/foundation/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/SingletonSlot.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "src/foundation/UserDataManager.h"

namespace {

constexpr int64_t kThrottleMs = 40;
constexpr int kMixerSampleRate = 22050;
const char kMenuBackgroundMusic[] = "main_menu.caf";

// Key, then file name without its extension.
const char* const kEffects[][2] = {
    {"SFXMenuClick", "MenuClick"},
    {"SFXBallShoot", "BallShoot"},
    {"SFXBallHitWall", "BallHitWall"},
    {"SFXBallBurst", "BallBurst"},
    {"SFXAddPenaltyBalls", "AddPenaltyBalls"},
    {"SFXHexagonBroken", "HexagonBroken"},
    {"SFXGetKey", "GetKey"},
    {"SFXGameFail", "GameFail"},
    {"SFXHitWallOrShooter", "HitWallOrShooter"},
    {"SFXVortelWind", "VortelWind"},
    {"SFXGameStart", "GameStart"},
    {"SFXLaserActivation", "LaserActivated"},
    {"SFXStarActivation", "ActivateProgressStar"},
    {"SFXGameWinGetStar1", "GetStar1"},
    {"SFXGameWinGetStar2", "GetStar2"},
    {"SFXGameWinGetStar3", "GetStar3"},
    {"SFXNewRecord", "NewRecord"},
    {"SFXPurchaseSuccess", "PurchaseSuccess"},
    {"SFXCheerUp1", "CheerUp1"},
    {"SFXCheerUp2", "CheerUp2"},
    {"SFXCheerUp3", "CheerUp3"},
    {"SFXCheerUp4", "CheerUp4"},
    {"SFXCheerUp5", "CheerUp5"},
    {"SFXInGameNotification", "InGameNotification"},
    {"SFXChocolateCrack", "ChocolateCrack"},
    {"SFXHitSkull", "HitSkull"},
};

// Joins the two parts of the clock reading into milliseconds: 12 s and 345678 microseconds give
// 12345. The division drops what is below a millisecond.
int64_t nowMs()
{
    const engine::Clock::TimeOfDay time = engine::Clock::current().timeOfDay();
    return time.seconds * 1000 + time.microseconds / 1000;
}

} // namespace

// The user data and the audio engine are fetched inside the lambda, so they are asked for only
// when the manager itself is made.
SoundManager* SoundManager::sharedInstance()
{
    static engine::SingletonSlot<SoundManager> instance;
    return instance.get(
        [] { return new SoundManager(*UserDataManager::sharedInstance(), *engine::AudioEngine::sharedEngine()); });
}

SoundManager::SoundManager(UserDataManager& userData, engine::AudioEngine& audioEngine) : audioEngine_(&audioEngine)
{
    // Takes the switch's state at start-up; the handler set below keeps the flag in step
    // afterwards.
    effectsOff_ = userData.isSoundOff();
    audioEngine_->setMixerSampleRate(kMixerSampleRate);
    for (const auto& effect : kEffects) {
        sfxTable_.emplace_back(effect[0], std::string(effect[1]) + ".ogg");
    }
    // The handler captures this, so it may be called only while this manager is alive.
    userData.setSoundSwitchHandler([this](bool soundOn) { soundOn ? turnOnSoundEffect() : turnOffSoundEffect(); });
}

std::string SoundManager::fileNameForKey(const std::string& key) const
{
    for (const auto& entry : sfxTable_) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    return std::string();
}

std::vector<std::string> SoundManager::effectFileNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : sfxTable_) {
        names.push_back(entry.second);
    }
    return names;
}

// Resolves a file name once and answers from the cache afterwards. The returned reference stays
// valid while other names are added, because a std::map does not move its entries and nothing here
// erases them.
const std::string& SoundManager::fullPathFor(const std::string& fileName)
{
    auto found = fullPathCache_.find(fileName);
    if (found == fullPathCache_.end()) {
        found =
            fullPathCache_.emplace(fileName, engine::FileUtils::sharedFileUtils()->fullPathForFilename(fileName)).first;
    }
    return found->second;
}

// Runs even while effects are switched off, so the files are already loaded if the player turns
// sound on later. It also fills the path cache for every effect.
void SoundManager::preloadSoundEffects()
{
    for (const auto& entry : sfxTable_) {
        audioEngine_->preloadEffect(fullPathFor(entry.second));
    }
}

// The one path every effect takes to the engine. The switch is tested first, so a play skipped by
// it leaves no time behind and cannot block the first play after sound is turned on.
unsigned int SoundManager::play(const std::string& fileName, bool loop, float pitch, float pan)
{
    if (effectsOff_) {
        return 0;
    }
    // A file played for the first time gets an entry with time 0, so its gap is the whole clock
    // reading and the limit does not hold it back.
    SoundInfo& info = soundInfos_[fileName];
    const int64_t now = nowMs();
    const int64_t sinceLast = now - info.lastPlayTimeMs;
    // With a last play at 1000, a call at 1039 is dropped and one at 1040 plays. A negative gap
    // means the clock was set back; the sound then plays instead of staying silent until the clock
    // catches up.
    if (sinceLast >= 0 && sinceLast < kThrottleMs) {
        return 0;
    }
    // Stored only for plays that go through, so dropped repeats do not stretch the wait: after a
    // play at 1000, a call at 1030 is dropped and one at 1045 still plays.
    info.lastPlayTimeMs = now;
    return audioEngine_->playEffect(fullPathFor(fileName), loop, pitch, pan, 1.0f);
}

unsigned int SoundManager::playSound(const char* fileName, bool loop)
{
    return fileName != nullptr ? play(fileName, loop, 0.5f, 1.0f) : 0;
}

unsigned int SoundManager::playSound(const char* fileName, float pitch, float pan)
{
    // A null name is answered here because a std::string must not be built from a null pointer.
    return fileName != nullptr ? play(fileName, false, pitch, pan) : 0;
}

// The repeat limit works on the file name and each key has its own file, so two different effects
// can start in the same millisecond.
unsigned int SoundManager::playEffect(const char* key)
{
    const std::string fileName = fileNameForKey(key);
    return playSound(fileName.c_str(), false);
}

unsigned int SoundManager::playMenuClickSound()
{
    return playEffect("SFXMenuClick");
}
unsigned int SoundManager::playBallShootSound()
{
    return playEffect("SFXBallShoot");
}
unsigned int SoundManager::playBallHitWallSound()
{
    return playEffect("SFXBallHitWall");
}
unsigned int SoundManager::playBallBurstSound()
{
    return playEffect("SFXBallBurst");
}
unsigned int SoundManager::playAddPenaltyBallsSound()
{
    return playEffect("SFXAddPenaltyBalls");
}
unsigned int SoundManager::playHexagonBrokenSound()
{
    return playEffect("SFXHexagonBroken");
}
unsigned int SoundManager::playGetKeySound()
{
    return playEffect("SFXGetKey");
}
unsigned int SoundManager::playGameFailSound()
{
    return playEffect("SFXGameFail");
}
unsigned int SoundManager::playHitWallOrShooterSound()
{
    return playEffect("SFXHitWallOrShooter");
}
unsigned int SoundManager::playVortelWindSound()
{
    return playEffect("SFXVortelWind");
}
unsigned int SoundManager::playGameStartSound()
{
    return playEffect("SFXGameStart");
}
unsigned int SoundManager::playLaserActivationSound()
{
    return playEffect("SFXLaserActivation");
}
unsigned int SoundManager::playActivateProgressStarSound()
{
    return playEffect("SFXStarActivation");
}
unsigned int SoundManager::playNewRecordSound()
{
    return playEffect("SFXNewRecord");
}
unsigned int SoundManager::playPurchaseSuccessSound()
{
    return playEffect("SFXPurchaseSuccess");
}
unsigned int SoundManager::playInGameNotificationSound()
{
    return playEffect("SFXInGameNotification");
}
unsigned int SoundManager::playChocolateCrackSound()
{
    return playEffect("SFXChocolateCrack");
}
unsigned int SoundManager::playHitSkullSound()
{
    return playEffect("SFXHitSkull");
}

unsigned int SoundManager::playGetStarSoundWhenGameWin(int star)
{
    static const char* const keys[] = {"SFXGameWinGetStar1", "SFXGameWinGetStar2", "SFXGameWinGetStar3"};
    // Star 3 picks keys[2]. A value such as 0 or 4 returns 0 without reaching the engine.
    return star >= 1 && star <= 3 ? playEffect(keys[star - 1]) : 0;
}

unsigned int SoundManager::playCheerUpSound(int level)
{
    static const char* const keys[] = {"SFXCheerUp1", "SFXCheerUp2", "SFXCheerUp3", "SFXCheerUp4", "SFXCheerUp5"};
    // Levels count from 0 while the keys count from 1: level 0 plays SFXCheerUp1, and level 7 is
    // clamped to 4 and plays SFXCheerUp5.
    const int index = level < 0 ? 0 : (level > 4 ? 4 : level);
    return playEffect(keys[index]);
}

void SoundManager::stopSound(unsigned int soundId)
{
    audioEngine_->stopEffect(soundId);
}
void SoundManager::stopLoopSound(unsigned int soundId)
{
    audioEngine_->stopEffect(soundId);
}
void SoundManager::pauseSound(unsigned int soundId)
{
    audioEngine_->pauseEffect(soundId);
}
void SoundManager::resumeSound(unsigned int soundId)
{
    audioEngine_->resumeEffect(soundId);
}

// The game ships no music, so a missing file is expected and only worth a line in the log.
void SoundManager::playMusic(const char* name, bool loop)
{
    if (name == nullptr) {
        return;
    }
    const std::string& path = fullPathFor(name);
    // The path may come from the cache, but the file's existence is checked on each call.
    if (!engine::FileUtils::sharedFileUtils()->isFileExist(path)) {
        engine::log("[sound] no music file %s", name);
        return;
    }
    audioEngine_->playBackgroundMusic(path, loop);
}

void SoundManager::playBackgroundMusic(const char* name, bool loop)
{
    if (name == nullptr) {
        return;
    }
    // Set before the file is looked for, so musicName() gives the track last asked for even when
    // its file is missing. A direct playMusic() call leaves it unchanged.
    musicName_ = name;
    playMusic(name, loop);
}

void SoundManager::playMenuBackgroundMusic()
{
    playBackgroundMusic(kMenuBackgroundMusic, true);
}

void SoundManager::preloadBackgroundMusic(const char* name)
{
    if (name != nullptr) {
        audioEngine_->preloadBackgroundMusic(fullPathFor(name));
    }
}

void SoundManager::stopBackgroundMusic()
{
    audioEngine_->stopBackgroundMusic();
}
void SoundManager::pauseBackgroundMusic()
{
    audioEngine_->pauseBackgroundMusic();
}
void SoundManager::resumeBackgroundMusic()
{
    audioEngine_->resumeBackgroundMusic();
}
void SoundManager::rewindBackgroundMusic()
{
    audioEngine_->rewindBackgroundMusic();
}
void SoundManager::turnOnBackgroundMusic()
{
    audioEngine_->turnOnBackgroundMusic();
}
void SoundManager::setBackgroundMusicVolume(float volume)
{
    audioEngine_->setBackgroundMusicVolume(volume);
}
float SoundManager::getBackgroundMusicVolume()
{
    return audioEngine_->getBackgroundMusicVolume();
}
bool SoundManager::isBackgroundMusicPlaying()
{
    return audioEngine_->isBackgroundMusicPlaying();
}
bool SoundManager::isOtherAppPlayingMusic()
{
    return audioEngine_->isOtherAppPlayingMusic();
}
void SoundManager::onApplicationResignActive()
{
    audioEngine_->onApplicationResignActive();
}
void SoundManager::onApplicationBecomeActive()
{
    audioEngine_->onApplicationBecomeActive();
}

// --- LoopingSound

SoundManager::LoopingSound::LoopingSound(const char* key, SoundManager* manager)
    : key_(key != nullptr ? key : ""), manager_(manager)
{
}

// The shared manager is looked up on first use, so constructing a LoopingSound does not create it.
SoundManager& SoundManager::LoopingSound::manager()
{
    if (manager_ == nullptr) {
        manager_ = SoundManager::sharedInstance();
    }
    return *manager_;
}

const std::string& SoundManager::LoopingSound::fileName()
{
    if (fileName_.empty()) {
        fileName_ = manager().fileNameForKey(key_);
    }
    return fileName_;
}

// Only the first holder starts the loop; two calls give one loop and a count of 2. The count rises
// even when the start was skipped and the id is 0, so each play() still pairs with one stop().
void SoundManager::LoopingSound::play()
{
    if (playCount_ == 0) {
        soundId_ = manager().playLoopingSound(fileName().c_str());
    }
    ++playCount_;
}

void SoundManager::LoopingSound::stop()
{
    if (playCount_ == 0) {
        return;
    }
    --playCount_;
    // The last holder ends the loop. After a pause() the engine's loop has already been stopped,
    // so it is not stopped a second time.
    if (playCount_ == 0 && !paused_) {
        manager().stopLoopSound(soundId_);
        soundId_ = 0;
    }
    paused_ = false;
}

// Stops the engine's loop instead of pausing it, and leaves the holder count alone so that
// resume() can start it again.
void SoundManager::LoopingSound::pause()
{
    if (playCount_ > 0 && !paused_) {
        manager().stopLoopSound(soundId_);
        paused_ = true;
    }
}

void SoundManager::LoopingSound::resume()
{
    // No count check is needed: paused_ is set only while the count is above 0, and stop() clears
    // it. The restart is a new play with a new id, and it passes the sound switch and the repeat
    // limit again.
    if (paused_) {
        paused_ = false;
        soundId_ = manager().playLoopingSound(fileName().c_str());
    }
}
