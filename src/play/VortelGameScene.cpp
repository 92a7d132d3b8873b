#include "src/play/VortelGameScene.h"

#include "src/app/GameManager.h"
#include "src/widgets/PlaceholderLayer.h"

engine::Scene* VortelGameScene::scene()
{
    return PlaceholderLayer::scene(GameManager::sharedInstance()->gameMode_ == GameManager::GameModeEndless
                                       ? "VortelGameScene (endless)"
                                       : "VortelGameScene (classic)");
}
