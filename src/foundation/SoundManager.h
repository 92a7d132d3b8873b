#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AudioEngine;
}
class UserDataManager;

// The game's sound effects, one operation per effect. An effect is skipped while sound is
// switched off, and a repeat of the same file less than 40 ms after its last play is dropped.
class SoundManager {
public:
    struct SoundInfo {
        int64_t lastPlayTimeMs = 0;
    };

    // A looping effect shared by several holders: the loop runs while any holder plays it.
    class LoopingSound {
    public:
        // `key` is an "SFX" key; a null manager means the shared one.
        explicit LoopingSound(const char* key, SoundManager* manager = nullptr);

        void play();
        void stop();
        void pause();
        void resume();

        int playCount() const { return playCount_; }
        bool isPaused() const { return paused_; }
        unsigned int soundId() const { return soundId_; }

    private:
        SoundManager& manager();
        const std::string& fileName();

        int playCount_ = 0;
        bool paused_ = false;
        unsigned int soundId_ = 0;
        std::string key_;
        std::string fileName_;
        SoundManager* manager_;
    };

    // Created on first use; follows the settings' sound switch from then on.
    static SoundManager* sharedInstance();

    // Tests make their own over their own settings and audio engine.
    SoundManager(UserDataManager& userData, engine::AudioEngine& audioEngine);
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void preloadSoundEffects();

    unsigned int playMenuClickSound();
    unsigned int playBallShootSound();
    unsigned int playBallHitWallSound();
    unsigned int playBallBurstSound();
    unsigned int playAddPenaltyBallsSound();
    unsigned int playHexagonBrokenSound();
    unsigned int playGetKeySound();
    unsigned int playGameFailSound();
    unsigned int playHitWallOrShooterSound();
    unsigned int playVortelWindSound();
    unsigned int playGameStartSound();
    unsigned int playLaserActivationSound();
    unsigned int playActivateProgressStarSound();
    // Only stars 1, 2 and 3 have a sound.
    unsigned int playGetStarSoundWhenGameWin(int star);
    unsigned int playNewRecordSound();
    unsigned int playPurchaseSuccessSound();
    // Levels below 0 and above 4 use the nearest level's sound.
    unsigned int playCheerUpSound(int level);
    unsigned int playInGameNotificationSound();
    unsigned int playChocolateCrackSound();
    unsigned int playHitSkullSound();

    // 0 when skipped.
    unsigned int playSound(const char* fileName, bool loop);
    unsigned int playSound(const char* fileName, float pitch, float pan);
    unsigned int playLoopingSound(const char* fileName) { return playSound(fileName, true); }
    void stopSound(unsigned int soundId);
    void stopLoopSound(unsigned int soundId);
    void pauseSound(unsigned int soundId);
    void resumeSound(unsigned int soundId);

    // Background music. A music file that is not in the assets is warned about and not played.
    void playMenuBackgroundMusic();
    void playBackgroundMusic(const char* name, bool loop);
    void playMusic(const char* name, bool loop);
    void preloadBackgroundMusic(const char* name);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    void turnOnBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume();
    bool isBackgroundMusicPlaying();
    bool isOtherAppPlayingMusic();
    void onApplicationResignActive();
    void onApplicationBecomeActive();
    void pauseAllLoopingSound() {}
    void resumeAllPausedLoopingSound() {}
    const std::string& musicName() const { return musicName_; }

    void turnOffSoundEffect() { effectsOff_ = true; }
    void turnOnSoundEffect() { effectsOff_ = false; }
    bool isSoundEffectOff() const { return effectsOff_; }
    void vibrateDeviceShortly() {}

    // The file name ("BallBurst.ogg") of an "SFX" key; empty for an unknown key.
    std::string fileNameForKey(const std::string& key) const;
    // Every effect's file name, in table order.
    std::vector<std::string> effectFileNames() const;

private:
    unsigned int playEffect(const char* key);
    unsigned int play(const std::string& fileName, bool loop, float pitch, float pan);
    const std::string& fullPathFor(const std::string& fileName);

    engine::AudioEngine* audioEngine_;
    std::string musicName_;
    bool effectsOff_ = false;
    std::map<std::string, std::string> fullPathCache_;
    // In table order; few enough to search.
    std::vector<std::pair<std::string, std::string>> sfxTable_;
    std::map<std::string, SoundInfo> soundInfos_;
};
