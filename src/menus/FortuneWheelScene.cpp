#include "src/menus/FortuneWheelScene.h"

#include "src/widgets/SceneHolding.h"

engine::Scene* FortuneWheelScene::scene() { return sceneHolding<FortuneWheelScene>(); }

FortuneWheelScene::FortuneWheelScene() { addPlaceholder("FortuneWheelScene"); }

FortuneWheelScene::~FortuneWheelScene() = default;

