#include "src/play/NewUserGuideManager.h"

NewUserGuideManager::NewUserGuideManager(VortelGameDirector* director) : director_(director) {}

bool NewUserGuideManager::shouldShowNewUserGuide(int) const
{
    return false;
}

void NewUserGuideManager::showCurrentLevelNewUserGuide()
{
    callbackWhenPanelHidden_();
}

void NewUserGuideManager::onTouchBegan(const engine::Vec2&) {}
void NewUserGuideManager::onTouchMoved(const engine::Vec2&) {}
void NewUserGuideManager::onTouchEnded(const engine::Vec2&) {}
void NewUserGuideManager::onTouchCanceled() {}
