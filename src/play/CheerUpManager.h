#pragma once

#include "src/playfield/CheerUpInfo.h"

#include <list>
#include <memory>

class PopupCheerTextsManager;
class VortelGameDirector;

// Turns the plate's reports of large removals into praising pop-ups: a report waits for its
// delay, and one that comes while another waits merges into it, so a quick run of big
// removals shows one text.
class CheerUpManager {
public:
    static constexpr float kMergedExtraDelay = 0.5f;

    explicit CheerUpManager(VortelGameDirector* director);
    ~CheerUpManager();
    CheerUpManager(const CheerUpManager&) = delete;
    CheerUpManager& operator=(const CheerUpManager&) = delete;

    // Makes the texts manager; call once before the first report.
    void initialize();

    static bool shouldPopUpCheerUpMessage(int count) { return count > 7; }
    // The text level a removal of `count` balls earns, -1 for none.
    static int levelOfCount(int count);

    void addNewCheerUpInfo(const CheerUpInfo& info);
    void tick(float dt);

    bool isActive() const { return active_; }
    const std::list<CheerUpInfo>& getPendingInfos() const { return pending_; }
    PopupCheerTextsManager* getTextsManager() const { return texts_.get(); }

private:
    // Shows the info's text at once, with its sound.
    void popupCheerUpText(const CheerUpInfo& info);

    VortelGameDirector* director_;
    bool active_ = false;
    std::list<CheerUpInfo> pending_;
    std::unique_ptr<PopupCheerTextsManager> texts_;
};
