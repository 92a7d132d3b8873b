#pragma once

#include "src/league/LeaderboardPlayerInfo.h"
#include "src/leagueui/LeaderboardTableCellInfo.h"
#include "src/widgets/TableViewCell.h"

#include "engine/math/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
} // namespace engine
class DigitsLabel;

// One league place. The place shown is fixed at creation; everything else follows the records
// it is given, and a refresh rebuilds only what differs from the record shown last (a Facebook
// row's picture every time, so a newly cached picture appears on the next reload).
class LeaderboardTableCell : public TableViewCell {
public:
    static constexpr const char* kGuestPrefix = "GUEST-";
    static constexpr int kGuestNumberOffset = 100000;

    // Autoreleased; `player.rank` is the 0-based place the row keeps.
    static LeaderboardTableCell* createCell(const LeaderboardTableCellInfo& info, const LeaderboardPlayerInfo& player);
    ~LeaderboardTableCell() override;

    void updatePlayerInfo(const LeaderboardPlayerInfo& player);
    void updateAvatar(const std::string& facebookId);
    void updateAvatar(int avatarId);
    void updatePlayerName(int playerId);
    void updatePlayerName(const std::string& name);
    void updateScore(int score);
    void updateAwardLollipop(int count);
    void updateAwardTarget(int count);

    const LeaderboardPlayerInfo& getShownPlayerInfo() const { return shown_; }
    // For tests and the table: what the row draws.
    engine::LabelBMFont* getNameLabel() const { return nameLabel_; }
    engine::LabelBMFont* getScoreTitleLabel() const { return scoreTitleLabel_; }
    DigitsLabel* getScoreLabel() const { return scoreLabel_; }
    engine::Node* getRankNode() const { return rankNode_; }
    engine::Sprite* getAvatar() const { return avatar_; }
    const std::vector<engine::Node*>& getSelfBackground() const { return selfBackground_; }
    const std::vector<engine::Node*>& getAwardNodes() const { return awardNodes_; }
    static std::string guestName(int playerId);

private:
    LeaderboardTableCell(const LeaderboardTableCellInfo& info, const LeaderboardPlayerInfo& player);
    void build();
    void addRank();
    void addAwards();
    void removeAvatar();
    // The picture scaled to the avatar size at the avatar centre; null leaves no avatar.
    void placeAvatar(engine::Sprite* picture);
    void updateAward(engine::Sprite* icon, engine::LabelBMFont* label, int count);

    LeaderboardTableCellInfo info_;
    LeaderboardPlayerInfo shown_;
    engine::Sprite* avatarFrame_ = nullptr;
    engine::Sprite* avatar_ = nullptr;
    engine::Node* rankNode_ = nullptr;
    engine::LabelBMFont* scoreTitleLabel_ = nullptr;
    DigitsLabel* scoreLabel_ = nullptr;
    engine::LabelBMFont* nameLabel_ = nullptr;
    engine::Sprite* lollipopIcon_ = nullptr;
    engine::LabelBMFont* lollipopLabel_ = nullptr;
    engine::Sprite* targetIcon_ = nullptr;
    engine::LabelBMFont* targetLabel_ = nullptr;
    std::vector<engine::Node*> selfBackground_;
    std::vector<engine::Node*> awardNodes_;
    engine::Vec2 avatarCenter_;
    float avatarSize_ = 0.0f;
    float nameX_ = 0.0f;
};
