#include "src/play/GameStoreDialog.h"

#include "src/foundation/StatisticsManager.h"
#include "src/play/VortelGameDirector.h"

#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

GameStoreDialog::GameStoreDialog()
{
    addCloseButton();
}

GameStoreDialog::~GameStoreDialog()
{
    setTouchEnabled(false);
}

void GameStoreDialog::showUpDirectly(StoreDialogSource source)
{
    source_ = source;
    showUp();
}

void GameStoreDialog::showUpFromGameFailDialog()
{
    showUpDirectly(StoreDialogSourceSaveMe);
}

void GameStoreDialog::showUp()
{
    shown_ = true;
    showPanelFromBottom();
    director_->runInFuture(
        [this] {
            setTouchEnabled(true);
            StatisticsManager::sharedInstance()->onStoreDialogShowUp(source_);
            backKeyGuard_.activate(getCallbackWhenCloseButtonClicked());
        },
        0.5f);
}

void GameStoreDialog::hide()
{
    backKeyGuard_.deactivate();
    shown_ = false;
    hidePanelToBottom(0.3f);
    setTouchEnabled(false);
    director_->runInFuture([this] { panel_->setVisible(false); }, 0.5f);
}

bool GameStoreDialog::onTouchBegan(engine::Touch* touch)
{
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    updateCloseButtonState(&point, false);
    return true;
}

void GameStoreDialog::onTouchMoved(engine::Touch* touch)
{
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    updateCloseButtonState(&point, false);
}

void GameStoreDialog::onTouchEnded(engine::Touch* touch)
{
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    updateCloseButtonState(&point, true);
}
