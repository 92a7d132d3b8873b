/*
 * Gives a menu scene a named placeholder layer as its backdrop child.
 */
#include "src/menus/UIBaseScene.h"

#include "src/widgets/PlaceholderLayer.h"

UIBaseScene::UIBaseScene() = default;

UIBaseScene::~UIBaseScene() = default;

void UIBaseScene::addPlaceholder(const std::string& name) { addChild(PlaceholderLayer::create(name), 0); }
