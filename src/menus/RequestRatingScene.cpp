#include "src/menus/RequestRatingScene.h"

#include "src/widgets/SceneHolding.h"

engine::Scene* RequestRatingScene::scene() { return sceneHolding<RequestRatingScene>(); }

RequestRatingScene::RequestRatingScene() { addPlaceholder("RequestRatingScene"); }

RequestRatingScene::~RequestRatingScene() = default;

