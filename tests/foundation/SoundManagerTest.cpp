/*
 * Checks which files SoundManager plays, when it drops a call, and how it handles music and
 * looping sounds. Requests run from SoundManager through an AudioEngine to a fake backend that
 * records them, so a test can compare the list of calls with the expected one. The sound switch
 * lives in UserDataManager and time comes from the fixture's manual clock, which tests move by
 * hand to get past the repeat limit. An effect id of 0 means that nothing was played.
 */
#include "SettingsTestFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/UserDataManager.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// Plays everything and remembers the file names it was asked for.
class RecordingBackend : public engine::NullAudioBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& played) : played_(played) {}
    unsigned int playEffect(const std::string& fullPath, bool, float, float, float) override
    {
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name is
        // kept whole.
        played_.push_back(fullPath.substr(fullPath.find_last_of('/') + 1));
        // Taken after the push, so the first id is 1 and a played sound cannot be mistaken for the
        // 0 of a dropped one.
        return static_cast<unsigned int>(played_.size());
    }

private:
    std::vector<std::string>& played_;
};

class SoundManagerTest : public SettingsTestFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the UserDataManager built next must already find the temporary
        // directory, the manual clock and the key storage.
        SettingsTestFixture::SetUp();
        userData_ = std::make_unique<UserDataManager>();
        audio_ = std::make_unique<engine::AudioEngine>(std::make_unique<RecordingBackend>(played_));
        sounds_ = std::make_unique<SoundManager>(*userData_, *audio_);
    }

    void advanceMs(int ms) { clock_.advance(ms / 1000.0); }

    // Members are destroyed from the last to the first, so the manager goes before the engine and
    // user data it was given, and the engine before the list its backend writes to.
    std::vector<std::string> played_;
    std::unique_ptr<UserDataManager> userData_;
    std::unique_ptr<engine::AudioEngine> audio_;
    std::unique_ptr<SoundManager> sounds_;
};

} // namespace

TEST_F(SoundManagerTest, RepeatOfOneFileWithin40MsIsDroppedOthersAreNot)
{
    EXPECT_NE(sounds_->playBallBurstSound(), 0u);
    advanceMs(39);
    EXPECT_EQ(sounds_->playBallBurstSound(), 0u);
    EXPECT_NE(sounds_->playBallShootSound(), 0u);
    advanceMs(1);
    // At 40 ms after the first burst the sound plays again, so the limit itself is allowed. It
    // also shows that the call dropped at 39 ms did not restart the wait; counted from there, just
    // 1 ms would have passed.
    EXPECT_NE(sounds_->playBallBurstSound(), 0u);
    advanceMs(40);
    EXPECT_NE(sounds_->playBallBurstSound(), 0u);
    // A clock that went back does not block.
    clock_.setTime(kReferenceTime - 5);
    EXPECT_NE(sounds_->playBallBurstSound(), 0u);
    EXPECT_EQ(played_, (std::vector<std::string>{"BallBurst.ogg", "BallShoot.ogg", "BallBurst.ogg", "BallBurst.ogg",
                                                 "BallBurst.ogg"}));
    EXPECT_EQ(audio_->getMixerSampleRate(), 22050);
}

TEST_F(SoundManagerTest, SwitchedOffPlaysNothingAndKeepsTheThrottleStill)
{
    sounds_->playMenuClickSound();
    userData_->setSoundOff();
    advanceMs(100);
    EXPECT_EQ(sounds_->playMenuClickSound(), 0u);
    userData_->setSoundOn();
    // No time passes between the muted call and this one. Had the muted call been noted as a play,
    // this one would be dropped as a repeat.
    EXPECT_NE(sounds_->playMenuClickSound(), 0u);
    EXPECT_EQ(played_.size(), 2u);

    userData_->setSoundOff();
    // Built while the switch is off, to show that a new manager picks up the saved setting and not
    // just a later change.
    SoundManager startedSilent(*userData_, *audio_);
    EXPECT_TRUE(startedSilent.isSoundEffectOff());
}

TEST_F(SoundManagerTest, EachOperationPlaysItsOwnFile)
{
    struct Case {
        unsigned int (*play)(SoundManager&);
        const char* file; // null: nothing plays
    };
    // The cheer index is clamped to 0 to 4 and the file number is one higher: -2 gives CheerUp1
    // and 9 gives CheerUp5. The star number is not clamped: 2 names GetStar2, while 0 and 4 are
    // out of range and play nothing.
    const Case cases[] = {
        {[](SoundManager& s) { return s.playCheerUpSound(-2); }, "CheerUp1.ogg"},
        {[](SoundManager& s) { return s.playCheerUpSound(1); }, "CheerUp2.ogg"},
        {[](SoundManager& s) { return s.playCheerUpSound(3); }, "CheerUp4.ogg"},
        {[](SoundManager& s) { return s.playCheerUpSound(9); }, "CheerUp5.ogg"},
        {[](SoundManager& s) { return s.playGetStarSoundWhenGameWin(0); }, nullptr},
        {[](SoundManager& s) { return s.playGetStarSoundWhenGameWin(2); }, "GetStar2.ogg"},
        {[](SoundManager& s) { return s.playGetStarSoundWhenGameWin(4); }, nullptr},
        {[](SoundManager& s) { return s.playActivateProgressStarSound(); }, "ActivateProgressStar.ogg"},
        {[](SoundManager& s) { return s.playLaserActivationSound(); }, "LaserActivated.ogg"},
        {[](SoundManager& s) { return s.playHitWallOrShooterSound(); }, "HitWallOrShooter.ogg"},
        {[](SoundManager& s) { return s.playHitSkullSound(); }, "HitSkull.ogg"},
    };
    for (const Case& c : cases) {
        played_.clear();
        // Moves past the 40 ms limit, so an id of 0 can only come from the argument and not from
        // the throttle.
        advanceMs(100);
        const unsigned int id = c.play(*sounds_);
        if (c.file == nullptr) {
            EXPECT_EQ(id, 0u);
            EXPECT_TRUE(played_.empty());
        } else {
            EXPECT_EQ(played_, std::vector<std::string>{c.file});
        }
    }
    EXPECT_EQ(sounds_->fileNameForKey("SFXStarActivation"), "ActivateProgressStar.ogg");
    EXPECT_EQ(sounds_->effectFileNames().size(), 26u);
}

TEST_F(SoundManagerTest, PreloadResolvesEveryEffectThroughTheSearchPaths)
{
    std::vector<std::string> preloaded;
    class PreloadRecorder : public engine::NullAudioBackend {
    public:
        explicit PreloadRecorder(std::vector<std::string>& paths) : paths_(paths) {}
        bool preloadEffect(const std::string& fullPath) override
        {
            paths_.push_back(fullPath);
            return true;
        }

    private:
        std::vector<std::string>& paths_;
    };
    engine::AudioEngine audio(std::make_unique<PreloadRecorder>(preloaded));
    const std::vector<std::string> previous = files()->getSearchPaths();
    files()->setSearchPaths({directory_.path()});
    {
        std::ofstream(directory_.path() + "BallBurst.ogg") << "x";
    }
    SoundManager sounds(*userData_, audio);
    sounds.preloadSoundEffects();
    // Put back before the assertions, since a failing ASSERT_EQ would leave the test at once and
    // the shared search paths would stay changed.
    files()->setSearchPaths(previous);

    ASSERT_EQ(preloaded.size(), 26u);
    // A file that is not on the search path is still handed on, under its bare name; BallBurst.ogg
    // exists and arrives with its full path.
    EXPECT_EQ(preloaded[0], "MenuClick.ogg");
    EXPECT_EQ(preloaded[3], directory_.path() + "BallBurst.ogg");
}

namespace {

// Writes every effect and music call it gets as one line, e.g. "loop BallBurst.ogg=1".
class CallLog : public engine::NullAudioBackend {
public:
    explicit CallLog(std::vector<std::string>& calls) : calls_(calls) {}
    unsigned int playEffect(const std::string& fullPath, bool loop, float, float, float) override
    {
        // Raised before use, so ids run 1, 2, 3 and the log shows which start a later stop belongs
        // to.
        ++lastId_;
        calls_.push_back(std::string(loop ? "loop " : "once ") + baseName(fullPath) + "=" + std::to_string(lastId_));
        return lastId_;
    }
    void stopEffect(unsigned int id) override { calls_.push_back("stop " + std::to_string(id)); }
    bool playMusic(const std::string& fullPath, bool loop) override
    {
        calls_.push_back(std::string(loop ? "music loop " : "music once ") + baseName(fullPath));
        // Kept in step with play, pause and resume, because the manager's focus handling depends
        // on whether music is playing.
        playing_ = true;
        return true;
    }
    void pauseMusic() override
    {
        calls_.push_back("music pause");
        playing_ = false;
    }
    void resumeMusic() override
    {
        calls_.push_back("music resume");
        playing_ = true;
    }
    bool isMusicPlaying() const override { return playing_; }

private:
    static std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

    std::vector<std::string>& calls_;
    unsigned int lastId_ = 0;
    bool playing_ = false;
};

class SoundManagerCallsTest : public SoundManagerTest {
protected:
    void SetUp() override
    {
        // The base builds an engine on the other backend. Both engine and manager are then
        // replaced, since a manager works with the engine it was constructed with and would not
        // reach this log otherwise.
        SoundManagerTest::SetUp();
        audio_ = std::make_unique<engine::AudioEngine>(std::make_unique<CallLog>(calls_));
        sounds_ = std::make_unique<SoundManager>(*userData_, *audio_);
    }

    std::vector<std::string> calls_;
};

} // namespace

TEST_F(SoundManagerCallsTest, MissingMusicIsOnlyWarnedAboutAndPresentMusicPlaysByItsFullPath)
{
    sounds_->playMenuBackgroundMusic();
    // The name is remembered even though the file was not found and the backend got no call.
    EXPECT_EQ(sounds_->musicName(), "main_menu.caf");
    EXPECT_TRUE(calls_.empty());

    const std::vector<std::string> previous = files()->getSearchPaths();
    files()->setSearchPaths({directory_.path()});
    {
        std::ofstream(directory_.path() + "theme.ogg") << "x";
    }
    sounds_->playBackgroundMusic("theme.ogg", false);
    sounds_->playMusic("theme.ogg", true);
    files()->setSearchPaths(previous);
    EXPECT_EQ(sounds_->musicName(), "theme.ogg");
    EXPECT_EQ(calls_, (std::vector<std::string>{"music once theme.ogg", "music loop theme.ogg"}));
}

TEST_F(SoundManagerCallsTest, FocusLossPausesOnlyPlayingMusicAndRegainResumesWhatItPaused)
{
    sounds_->onApplicationResignActive();
    // Nothing was playing at the focus loss, so the regain has nothing to resume.
    sounds_->onApplicationBecomeActive();
    EXPECT_TRUE(calls_.empty());

    // Started on the engine directly: the manager goes by what the engine reports as playing, not
    // by what it started itself.
    audio_->playBackgroundMusic("theme.ogg", true);
    sounds_->onApplicationResignActive();
    EXPECT_FALSE(sounds_->isBackgroundMusicPlaying());
    sounds_->onApplicationBecomeActive();
    EXPECT_TRUE(sounds_->isBackgroundMusicPlaying());
    // Music the game paused itself stays paused across a focus change.
    sounds_->pauseBackgroundMusic();
    sounds_->onApplicationResignActive();
    sounds_->onApplicationBecomeActive();
    EXPECT_FALSE(sounds_->isBackgroundMusicPlaying());
    EXPECT_FALSE(sounds_->isOtherAppPlayingMusic());
    // The second focus change adds no entry. The last pause is the game's own, and a regain
    // resumes only after a focus loss that did the pausing.
    EXPECT_EQ(calls_, (std::vector<std::string>{"music loop theme.ogg", "music pause", "music resume", "music pause"}));
}

TEST_F(SoundManagerCallsTest, LoopingSoundRunsWhileAnyHolderPlaysIt)
{
    SoundManager::LoopingSound wind("SFXVortelWind", sounds_.get());
    // A stop with no holder must not count down: from -1, the two plays and one stop below would
    // end at 0 instead of 1.
    wind.stop();
    wind.play();
    wind.play();
    wind.stop();
    EXPECT_EQ(wind.playCount(), 1);
    wind.stop();
    EXPECT_EQ(wind.soundId(), 0u);
    // The first play starts the loop and the last stop ends it; the calls between them change just
    // the count.
    EXPECT_EQ(calls_, (std::vector<std::string>{"loop VortelWind.ogg=1", "stop 1"}));
}

TEST_F(SoundManagerCallsTest, LoopingSoundPauseAndResume)
{
    SoundManager::LoopingSound wind("SFXVortelWind", sounds_.get());
    // With no holder, pause and resume do nothing; in particular resume must not start a loop that
    // nobody plays.
    wind.pause();
    wind.resume();
    EXPECT_TRUE(calls_.empty());

    wind.play();
    wind.pause();
    wind.pause();
    EXPECT_TRUE(wind.isPaused());
    // Keeps the restart clear of the 40 ms limit on repeats of one file.
    advanceMs(100);
    wind.resume();
    EXPECT_FALSE(wind.isPaused());
    wind.pause();
    // The last stop of a paused loop has nothing left to stop, and clears the pause.
    wind.stop();
    EXPECT_FALSE(wind.isPaused());
    EXPECT_EQ(wind.playCount(), 0);
    // A pause stops the effect, and a resume starts a new one with a new id, so the loop is 1
    // before and 2 after. The second pause in a row adds nothing, and "stop 2" comes from the last
    // pause, not from the final stop.
    EXPECT_EQ(calls_, (std::vector<std::string>{"loop VortelWind.ogg=1", "stop 1", "loop VortelWind.ogg=2", "stop 2"}));
}
