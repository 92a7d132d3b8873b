#pragma once

#include "src/play/PopupCheerTextType.h"

#include "engine/math/Vec2.h"

#include <array>
#include <list>
#include <memory>
#include <vector>

class PopupCheerText;
class VortelGameDirector;

// Pools of praising pictures by type: a text is made the first time its type pops and comes
// back to its type's free list once its fade has ended.
class PopupCheerTextsManager {
public:
    explicit PopupCheerTextsManager(VortelGameDirector* director);
    ~PopupCheerTextsManager();
    PopupCheerTextsManager(const PopupCheerTextsManager&) = delete;
    PopupCheerTextsManager& operator=(const PopupCheerTextsManager&) = delete;

    void popupCheerText(PopupCheerTextType type, const engine::Vec2& point);
    void tick(float dt);

    bool isActive() const { return active_; }
    const std::list<PopupCheerText*>& getActiveTexts(PopupCheerTextType type) const { return activeTexts_[type]; }
    const std::list<PopupCheerText*>& getFreeTexts(PopupCheerTextType type) const { return freeTexts_[type]; }

private:
    using TextLists = std::array<std::list<PopupCheerText*>, kPopupCheerTextTypeCount>;

    PopupCheerText* getPopupCheerText(PopupCheerTextType type);
    void recycle(PopupCheerText* text);

    VortelGameDirector* director_;
    bool active_ = false;
    TextLists activeTexts_;
    TextLists freeTexts_;
    // Owns every text; the lists only say where each one is.
    std::vector<std::unique_ptr<PopupCheerText>> texts_;
};
