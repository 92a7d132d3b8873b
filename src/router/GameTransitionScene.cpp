#include "src/router/GameTransitionScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "src/router/GameManager.h"
#include "src/foundation/StatisticsManager.h"

engine::Scene* GameTransitionScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

GameTransitionScene* GameTransitionScene::create()
{
    return engine::createAutoreleased<GameTransitionScene>();
}

bool GameTransitionScene::init()
{
    return initWithColor(engine::Color4B(0, 0, 0, 1));
}

void GameTransitionScene::onEnterTransitionDidFinish()
{
    engine::LayerColor::onEnterTransitionDidFinish();
    StatisticsManager::sharedInstance()->recordUserPlayedTime();
    handingOver_ = true;
    runAction(engine::Sequence::create({engine::DelayTime::create(0.05f), engine::CallFunc::create([this] {
                                            delayed_ = true;
                                            goOnWhenReady();
                                        })}));
}

void GameTransitionScene::onEnter()
{
    engine::LayerColor::onEnter();
    schedule([this](float) { uploadStep(); }, "upload");
}

void GameTransitionScene::uploadStep()
{
    GameManager* game = GameManager::sharedInstance();
    if (!handingOver_) {
        // Once the fade shows only black: those frames draw next to nothing. An upload costs
        // what holding the decoded picture would, so it need not wait for the scene being left.
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::sharedDirector()->getRunningScene());
        if (fade == nullptr || fade->getShownScene() == getParent())
            game->uploadNextPreparedFile(false);
        return;
    }
    // Decodes still running past the fade are waited for at once: the hand-over lasts as long
    // as it always did.
    while (game->uploadNextPreparedFile(true)) {
    }
    unschedule("upload");
    uploaded_ = true;
    goOnWhenReady();
}

void GameTransitionScene::goOnWhenReady()
{
    if (delayed_ && uploaded_)
        notifyGameManager();
}

void GameTransitionScene::notifyGameManager()
{
    GameManager::sharedInstance()->onEnterTransitionScene();
}
