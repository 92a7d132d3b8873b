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
        played_.push_back(fullPath.substr(fullPath.find_last_of('/') + 1));
        return static_cast<unsigned int>(played_.size());
    }

private:
    std::vector<std::string>& played_;
};

class SoundManagerTest : public SettingsTestFixture {
protected:
    void SetUp() override
    {
        SettingsTestFixture::SetUp();
        userData_ = std::make_unique<UserDataManager>();
        audio_ = std::make_unique<engine::AudioEngine>(std::make_unique<RecordingBackend>(played_));
        sounds_ = std::make_unique<SoundManager>(*userData_, *audio_);
    }

    void advanceMs(int ms) { clock_.advance(ms / 1000.0); }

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
    EXPECT_NE(sounds_->playMenuClickSound(), 0u);
    EXPECT_EQ(played_.size(), 2u);

    userData_->setSoundOff();
    SoundManager startedSilent(*userData_, *audio_);
    EXPECT_TRUE(startedSilent.isSoundEffectOff());
}

TEST_F(SoundManagerTest, EachOperationPlaysItsOwnFile)
{
    struct Case {
        unsigned int (*play)(SoundManager&);
        const char* file;  // null: nothing plays
    };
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
    { std::ofstream(directory_.path() + "BallBurst.ogg") << "x"; }
    SoundManager sounds(*userData_, audio);
    sounds.preloadSoundEffects();
    files()->setSearchPaths(previous);

    ASSERT_EQ(preloaded.size(), 26u);
    EXPECT_EQ(preloaded[0], "MenuClick.ogg");
    EXPECT_EQ(preloaded[3], directory_.path() + "BallBurst.ogg");
}
