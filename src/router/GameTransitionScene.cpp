/*
 * Uses the black pause between two scenes to load the next one's files. A per-frame step starts
 * the decodes once this scene alone is showing and uploads what is finished; after the fade and a
 * short delay, an action uploads the rest and passes control to GameManager. Both routes go
 * through startDecodes, so whichever runs first starts the work.
 */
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
    runAction(engine::Sequence::create({engine::DelayTime::create(0.05f), engine::CallFunc::create([this] {
                                            startDecodes();
                                            // Decodes still running are waited for at once: the
                                            // hand-over lasts as long as it always did.
                                            GameManager* game = GameManager::sharedInstance();
                                            // Each waiting call uploads at most one file and
                                            // returns whether more are listed, so the empty loop
                                            // ends when the list is used up.
                                            while (game->sceneTextures().uploadNextPreparedFile(true)) {
                                            }
                                            // The step is stopped before GameManager goes on, so
                                            // it cannot run again during the next transition. The
                                            // key must equal the one given in onEnter.
                                            unschedule("upload");
                                            notifyGameManager();
                                        })}));
}

void GameTransitionScene::onEnter()
{
    engine::LayerColor::onEnter();
    schedule([this](float) { uploadStep(); }, "upload");
}

void GameTransitionScene::uploadStep()
{
    // Not while the scene being left shows: it still holds its pictures.
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::sharedDirector()->getRunningScene());
    // During a fade the running scene is the TransitionFade, and getParent() is the scene wrapping
    // this layer. With no fade running the cast gives null and the step proceeds.
    if (fade != nullptr && fade->getShownScene() != getParent())
        return;
    startDecodes();
    GameManager::sharedInstance()->sceneTextures().uploadNextPreparedFile(false);
}

void GameTransitionScene::startDecodes()
{
    // The flag is not reset, so one layer serves one hand-over.
    if (decoding_)
        return;
    decoding_ = true;
    GameManager::sharedInstance()->sceneTextures().decodePreparedFiles();
}

void GameTransitionScene::notifyGameManager()
{
    GameManager::sharedInstance()->onEnterTransitionScene();
}
