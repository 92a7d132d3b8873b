#include "src/league/LeaderboardDialog.h"

#include "engine/nodes/Node.h"

LeaderboardDialog::LeaderboardDialog() : rootNode_(engine::Node::create()) { addChild(rootNode_, 0); }

LeaderboardDialog::~LeaderboardDialog() = default;

void LeaderboardDialog::addFlyIconToNode(engine::Node* sprite) { rootNode_->addChild(sprite, 12); }
