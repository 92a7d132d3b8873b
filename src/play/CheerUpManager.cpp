/*
 * Queues reports of large removals, merges those that arrive close together and pops up one text
 * with its sound when the wait ends. addNewCheerUpInfo() fills pending_, and tick() counts the
 * delay down and hands the entry to the texts manager. initialize() must run before the first tick
 * with a report in, because tick() uses texts_ unchecked.
 */
#include "src/play/CheerUpManager.h"

#include "src/foundation/SoundManager.h"
#include "src/play/PopupCheerTextsManager.h"

#include <algorithm>

CheerUpManager::CheerUpManager(VortelGameDirector* director) : director_(director)
{
}

// Defined here, where PopupCheerTextsManager is a complete type, as the unique_ptr needs for
// deleting it.
CheerUpManager::~CheerUpManager() = default;

void CheerUpManager::initialize()
{
    texts_ = std::make_unique<PopupCheerTextsManager>(director_);
}

int CheerUpManager::levelOfCount(int count)
{
    // Checked from the highest threshold down, so 20 falls through to Great and 7 earns nothing.
    if (count >= 30) {
        return PopupCheerTextTypeIncredible;
    }
    if (count >= 24) {
        return PopupCheerTextTypeWonderful;
    }
    if (count >= 18) {
        return PopupCheerTextTypeGreat;
    }
    if (count >= 12) {
        return PopupCheerTextTypeCool;
    }
    if (count >= 8) {
        return PopupCheerTextTypeNice;
    }
    return -1;
}

void CheerUpManager::addNewCheerUpInfo(const CheerUpInfo& info)
{
    active_ = true;
    const int level = levelOfCount(info.count);
    // An entry is added just when the list is empty, so at most one waits at a time.
    if (pending_.empty()) {
        if (level >= 0) {
            CheerUpInfo entry = info;
            entry.level = level;
            pending_.push_back(entry);
        }
        return;
    }
    // The earlier report's remaining delay is dropped: the merged text waits for the newest removal.
    CheerUpInfo& first = pending_.front();
    // The better of the two levels is kept, not the level of the summed count: two removals of 10
    // make a count of 20 but stay at Nice.
    first.level = std::max(first.level, level);
    first.count += info.count;
    // A new report with a delay of 0.3 s makes the merged text wait 0.8 s from now.
    first.delay = info.delay + kMergedExtraDelay;
    first.position = info.position;
}

void CheerUpManager::tick(float dt)
{
    if (!active_) {
        return;
    }
    texts_->tick(dt);
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->delay -= dt;
        if (it->delay <= 0.0f) {
            popupCheerUpText(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Goes idle once nothing waits and no text is showing; the next report wakes it.
    if (pending_.empty() && !texts_->isActive()) {
        active_ = false;
    }
}

void CheerUpManager::popupCheerUpText(const CheerUpInfo& info)
{
    texts_->popupCheerText(static_cast<PopupCheerTextType>(std::min(info.level, 4)), info.position);
    SoundManager::sharedInstance()->playCheerUpSound(info.level);
}
