#include "src/router/GameTransitionScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Scene.h"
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
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.05f), engine::CallFunc::create([this] { notifyGameManager(); })}));
}

void GameTransitionScene::notifyGameManager()
{
    GameManager::sharedInstance()->onEnterTransitionScene();
}
