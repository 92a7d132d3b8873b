#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/StoreDialogSource.h"
#include "src/play/UIDialogLayer.h"

class VortelGameDirector;

// The in-play power-up store. Its packs are not laid out yet: it slides in as a panel with
// its close button, claims touches while shown and closes through the close callback.
class GameStoreDialog : public UIDialogLayer {
public:
    GameStoreDialog();
    ~GameStoreDialog() override;

    void setDirector(VortelGameDirector* director) { director_ = director; }
    void showUpDirectly(StoreDialogSource source);
    void showUpFromGameFailDialog();
    void hide();
    bool isShown() const { return shown_; }
    StoreDialogSource getSource() const { return source_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void showUp();

    VortelGameDirector* director_ = nullptr;
    bool shown_ = false;
    StoreDialogSource source_ = StoreDialogSourceNone;
    AndroidBackKeyGuard backKeyGuard_;
};
