/*
 * Hands out praising pictures from per-type free lists and advances the ones in use. A request
 * takes a free text or makes one, moves it to the active list and starts it; tick returns finished
 * ones. The active flag lets tick skip the walk when nothing is on screen.
 */
#include "src/play/PopupCheerTextsManager.h"

#include "src/play/PopupCheerText.h"

#include <algorithm>
#include <set>

PopupCheerTextsManager::PopupCheerTextsManager(VortelGameDirector* director) : director_(director)
{
}

// Defined here because unique_ptr needs the complete PopupCheerText to delete it.
PopupCheerTextsManager::~PopupCheerTextsManager() = default;

void PopupCheerTextsManager::popupCheerText(PopupCheerTextType type, const engine::Vec2& point)
{
    active_ = true;
    getPopupCheerText(type)->popup(point);
}

PopupCheerText* PopupCheerTextsManager::getPopupCheerText(PopupCheerTextType type)
{
    std::list<PopupCheerText*>& free = freeTexts_[type];
    PopupCheerText* text = nullptr;
    if (free.empty()) {
        texts_.push_back(std::make_unique<PopupCheerText>(director_, type));
        // The raw pointer stays valid when the vector grows, since only the unique_ptr moves.
        text = texts_.back().get();
    } else {
        text = free.front();
        free.pop_front();
    }
    activeTexts_[type].push_back(text);
    return text;
}

void PopupCheerTextsManager::recycle(PopupCheerText* text)
{
    std::list<PopupCheerText*>& active = activeTexts_[text->getType()];
    // The text must be in its active list, as erasing the end iterator is undefined.
    active.erase(std::find(active.begin(), active.end(), text));
    freeTexts_[text->getType()].push_back(text);
}

void PopupCheerTextsManager::tick(float dt)
{
    if (!active_) {
        return;
    }
    bool anyActive = false;
    // Recycled after the walk, so no list changes while it is walked.
    std::set<PopupCheerText*> finished;
    for (const std::list<PopupCheerText*>& texts : activeTexts_) {
        for (PopupCheerText* text : texts) {
            text->tick(dt);
            if (text->isActive()) {
                anyActive = true;
            } else {
                finished.insert(text);
            }
        }
    }
    for (PopupCheerText* text : finished) {
        recycle(text);
    }
    if (!anyActive) {
        active_ = false;
    }
}
