/*
 * Draws one row of the leaderboard: rank, avatar, name, score, award counts and a background that
 * marks the local player. createCell builds the whole node tree once from the layout measurements,
 * with the parts that depend on the player hidden, apart from the rank. updatePlayerInfo then
 * fills and reveals those parts, comparing the new player with shown_ to skip much of the
 * unchanged work. shown_ is therefore replaced at the very end of an update. Facebook pictures
 * that are not cached yet are requested from here and replaced by a default picture until a later
 * update finds them.
 */
#include "src/leagueui/LeaderboardTableCell.h"

#include "src/foundation/ScreenAdapter.h"
#include "src/league/CachedImageManager.h"
#include "src/league/LeaderboardManager.h"
#include "src/leagueui/LeagueNodes.h"
#include "src/gameui/PlayNodes.h"
#include "src/widgets/DigitsLabel.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

#include <string>

using engine::Vec2;

namespace {
constexpr const char* kFont = "PureWhiteFont.fnt";
constexpr const char* kDefaultPicture = "facebook_default_picture.jpg";
const engine::Color3B kPink(225, 74, 199);
const engine::Color3B kOrange(247, 81, 0);

float uiScale()
{
    return ScreenAdapter::sharedInstance()->getUiScale();
}
} // namespace

// Building is kept out of the constructor, and the cell is returned autoreleased: the caller has
// to add it to a parent or retain it to keep it alive.
LeaderboardTableCell* LeaderboardTableCell::createCell(const LeaderboardTableCellInfo& info,
                                                       const LeaderboardPlayerInfo& player)
{
    auto* cell = new LeaderboardTableCell(info, player);
    cell->build();
    cell->autorelease();
    return cell;
}

// The given player is the baseline for the comparisons in updatePlayerInfo and also supplies the
// rank, which is drawn once during build and not changed by later updates.
LeaderboardTableCell::LeaderboardTableCell(const LeaderboardTableCellInfo& info, const LeaderboardPlayerInfo& player)
    : info_(info), shown_(player)
{
}

LeaderboardTableCell::~LeaderboardTableCell() = default;

std::string LeaderboardTableCell::guestName(int playerId)
{
    // The sum is done in long long because an id near the int limit would overflow: 2147483647
    // plus an offset of 1 already no longer fits in 32 bits.
    return std::string(kGuestPrefix) + std::to_string(static_cast<long long>(playerId) + kGuestNumberOffset);
}

void LeaderboardTableCell::build()
{
    const float u = uiScale();
    const float w = info_.width;
    const float h = info_.height;
    setContentSize(engine::Size(w, h));

    engine::Sprite* separator = PlayNodes::sprite("LeaderboardCellSeperatorLine.png");
    const float separatorWidth = separator->getContentSize().width;
    // Stretches the line to 84 percent of the row. With a width of 600 and a 252 wide image the
    // factor is 0.84 * 600 / 252 = 2. A zero image width falls back to 1 to avoid dividing by
    // zero.
    separator->setScale(separatorWidth > 0.0f ? 0.84f * w / separatorWidth : 1.0f, u);
    separator->setPosition(Vec2(0.5f * w, 0.0f));
    addChild(separator, 1);

    engine::Sprite* left = PlayNodes::spriteWithFile("LeaderboardSelfCellLeft.png");
    engine::Sprite* center = PlayNodes::spriteWithFile("LeaderboardSelfCellCenter.png");
    engine::Sprite* right = PlayNodes::spriteWithFile("LeaderboardSelfCellRight.png");
    const float leftHeight = left->getContentSize().height;
    // The end pieces are scaled evenly to 90 percent of the row height, so their shape is not
    // distorted. A 100 high row and a 60 high image give 1.5.
    const float s = leftHeight > 0.0f ? 0.9f * h / leftHeight : 1.0f;
    left->setScale(s);
    left->setAnchorPoint(Vec2(0.0f, 0.5f));
    left->setPosition(Vec2(2.0f * u, 0.5f * h));
    const float centerWidth = center->getContentSize().width;
    // The centre alone is stretched sideways to fill the gap. The 4 * u covers both side margins,
    // and 1.8 * h allows 0.9 * h for each end piece, as if they were square. With w 640, u 1 and h
    // 100 that leaves 640 - 4 - 180 = 456.
    center->setScale(centerWidth > 0.0f ? (w - 4.0f * u - 1.8f * h) / centerWidth : 1.0f, s);
    center->setPosition(Vec2(0.5f * w, 0.5f * h));
    right->setScale(s);
    right->setAnchorPoint(Vec2(1.0f, 0.5f));
    right->setPosition(Vec2(w - 2.0f * u, 0.5f * h));
    // The pieces sit at the lowest z order, beneath the rest of the row, and are kept in a list so
    // that updatePlayerInfo can switch them together.
    for (engine::Sprite* piece : {left, center, right}) {
        piece->setVisible(false);
        addChild(piece, 0);
        selfBackground_.push_back(piece);
    }

    engine::Sprite* divider = PlayNodes::sprite("LeaderboardCellVerticalLine.png");
    const float dividerHeight = divider->getContentSize().height;
    divider->setScale(u, dividerHeight > 0.0f ? 0.7f * h / dividerHeight : 1.0f);
    divider->setPosition(Vec2(info_.dividerX, 0.5f * h));
    addChild(divider, 1);

    addRank();

    avatarSize_ = info_.avatarSize;
    // Kept as a member because placeAvatar puts every later picture at this point. With avatarLeft
    // 100 and a size of 80 the centre is at x 140.
    avatarCenter_ = Vec2(info_.avatarLeft + 0.5f * avatarSize_, 0.5f * h);
    avatarFrame_ = PlayNodes::sprite("LeaderboardAvatarFrame.png");
    LeagueNodes::fitWidth(avatarFrame_, avatarSize_);
    avatarFrame_->setPosition(avatarCenter_);
    avatarFrame_->setVisible(false);
    addChild(avatarFrame_, 2);

    // With the centre at 140, a size of 80 and an aspect factor of 1, the text starts at 204,
    // which is 24 past the avatar's right edge. A larger factor moves it closer.
    nameX_ = avatarCenter_.x + 0.8f * avatarSize_ / info_.aspectFactor;
    // With awardX 500, nameX_ 204 and an avatar size of 80, the name may take 500 - 204 - 16 = 280
    // on screen. At a scale of 0.25 that is 1120 in the label's own units.
    const float nameScale = 0.25f * u;
    // The fixed width is on screen, so the label's own width is that over its scale.
    nameLabel_ = LeagueNodes::nameLabel(kFont, (info_.awardX - nameX_ - 0.2f * avatarSize_) / nameScale);
    nameLabel_->setAnchorPoint(Vec2(0.0f, 0.5f));
    nameLabel_->setScale(nameScale);
    nameLabel_->setColor(kPink);
    nameLabel_->setPosition(Vec2(nameX_, avatarCenter_.y + 0.25f * avatarSize_));
    nameLabel_->setVisible(false);
    addChild(nameLabel_, 1);

    // The name sits a quarter of the avatar size above the centre and the score the same distance
    // below it, so an 80 high avatar puts them 40 apart.
    const float scoreY = avatarCenter_.y - 0.25f * avatarSize_;
    scoreTitleLabel_ = PlayNodes::label("SCORE: ", kFont);
    scoreTitleLabel_->setAnchorPoint(Vec2(0.0f, 0.5f));
    scoreTitleLabel_->setScale(0.22f * u);
    scoreTitleLabel_->setColor(kOrange);
    scoreTitleLabel_->setPosition(Vec2(nameX_, scoreY));
    scoreTitleLabel_->setVisible(false);
    addChild(scoreTitleLabel_, 1);
    scoreLabel_ = DigitsLabel::createWithComma(shown_.score, kFont);
    // The digits label can be null, in which case the row is built without it. updateScore has to
    // make the same check.
    if (scoreLabel_ != nullptr) {
        scoreLabel_->setAnchorPoint(Vec2(0.0f, 0.5f));
        scoreLabel_->setScale(0.22f * u);
        scoreLabel_->setColor(kOrange);
        // The number starts where the title ends on screen, so the title's width is multiplied by
        // its scale: 300 units at 0.22 take up 66.
        scoreLabel_->setPosition(
            Vec2(nameX_ + scoreTitleLabel_->getContentSize().width * scoreTitleLabel_->getScale(), scoreY));
        scoreLabel_->setVisible(false);
        addChild(scoreLabel_, 1);
    }
    addAwards();
}

void LeaderboardTableCell::addRank()
{
    const float u = uiScale();
    const int place = shown_.rank;
    static const char* const kBadges[] = {"LeaderboardRankNumber1.png", "LeaderboardRankNumber2.png",
                                          "LeaderboardRankNumber3.png"};
    // Ranks count from 0: places 0 to 2 get a badge image, and place 3 is printed as 4. The lower
    // bound also keeps a negative rank from indexing the array.
    if (place >= 0 && place < 3) {
        rankNode_ = PlayNodes::sprite(kBadges[place]);
        rankNode_->setScale(0.6f * u);
    } else {
        engine::LabelBMFont* number = PlayNodes::label(std::to_string(place + 1), kFont);
        number->setScale(0.4f * u);
        number->setColor(kPink);
        rankNode_ = number;
    }
    rankNode_->setPosition(Vec2(info_.rankX, 0.5f * info_.height));
    addChild(rankNode_, 1);
}

void LeaderboardTableCell::addAwards()
{
    const float u = uiScale();
    const float h = info_.height;
    const float a = 0.2f * u;
    lollipopIcon_ = PlayNodes::sprite("VortelWindIcon.png");
    // The icon's width on screen is the unit for the whole award column. An image 200 wide at a
    // scale of 0.2 gives 40, so with awardX 500 the icon's centre is at 540 and the count starts
    // at 556.
    const float wa = lollipopIcon_->getContentSize().width * a;
    lollipopIcon_->setScale(a);
    lollipopIcon_->setPosition(Vec2(info_.awardX + wa, 0.7f * h));
    targetIcon_ = PlayNodes::sprite("TargetIcon.png");
    targetIcon_->setScale(a);
    targetIcon_->setPosition(Vec2(info_.awardX + wa, 0.3f * h));
    // Both counts use the lollipop icon's width, so they line up even if the two icons differ in
    // size.
    const float labelX = info_.awardX + wa + 0.4f * wa;
    lollipopLabel_ = PlayNodes::label("x1", kFont);
    lollipopLabel_->setPosition(Vec2(labelX, 0.7f * h - 0.1f * wa));
    targetLabel_ = PlayNodes::label("x1", kFont);
    targetLabel_->setPosition(Vec2(labelX, 0.3f * h - 0.1f * wa));
    for (engine::LabelBMFont* label : {lollipopLabel_, targetLabel_}) {
        label->setColor(kPink);
        label->setScale(0.26f * u);
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
    }
    // The list type is spelled out because sprites and labels are different pointer types, from
    // which a plain braced list cannot deduce a common one.
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{lollipopIcon_, lollipopLabel_, targetIcon_, targetLabel_}) {
        node->setVisible(false);
        addChild(node, 1);
        awardNodes_.push_back(node);
    }
}

// A Facebook picture takes precedence over the numbered avatar, and a nickname over the guest name
// made from the player id.
void LeaderboardTableCell::updatePlayerInfo(const LeaderboardPlayerInfo& player)
{
    // Done at every update, without comparing ids: the id may be unchanged while its picture has
    // reached the cache since, and this call is what swaps out the default picture.
    if (player.hasFacebook)
        updateAvatar(player.facebookID);
    else if (player.avatarID != shown_.avatarID)
        updateAvatar(player.avatarID);

    if (!player.nickname.empty())
        updatePlayerName(player.nickname);
    else if (player.playerID != shown_.playerID)
        updatePlayerName(player.playerID);

    if (player.score != shown_.score)
        updateScore(player.score);
    if (player.vortelWindAwardCount != shown_.vortelWindAwardCount)
        updateAwardLollipop(player.vortelWindAwardCount);
    if (player.laserAimAwardCount != shown_.laserAimAwardCount)
        updateAwardTarget(player.laserAimAwardCount);

    for (engine::Node* piece : selfBackground_)
        piece->setVisible(player.isLocalPlayer);
    // Has to stay last, since the comparisons above need the previously shown values.
    shown_ = player;
}

// The pointer is cleared because the sprite may be destroyed once it leaves its parent. Calling
// this without an avatar does nothing.
void LeaderboardTableCell::removeAvatar()
{
    if (avatar_ != nullptr) {
        avatar_->removeFromParent();
        avatar_ = nullptr;
    }
}

// Expects removeAvatar to have run first, otherwise the old sprite would remain in the row with
// nothing pointing to it. A null picture leaves the row without an avatar.
void LeaderboardTableCell::placeAvatar(engine::Sprite* picture)
{
    if (picture == nullptr)
        return;
    LeagueNodes::fitWidth(picture, avatarSize_);
    picture->setPosition(avatarCenter_);
    addChild(picture, 1);
    avatar_ = picture;
}

void LeaderboardTableCell::updateAvatar(const std::string& facebookId)
{
    removeAvatar();
    if (engine::Sprite* picture = LeagueNodes::cachedPicture(facebookId)) {
        placeAvatar(picture);
        return;
    }
    placeAvatar(LeagueNodes::pictureFromFile(kDefaultPicture));
    // The request finishes later and does not touch this cell itself. The picture appears when the
    // row is next updated and the cache lookup above succeeds.
    CachedImageManager::sharedInstance()->cacheFacebookUserPictureAsynchronously(facebookId);
}

void LeaderboardTableCell::updateAvatar(int avatarId)
{
    removeAvatar();
    // A negative id stands for no avatar: the old picture is already gone and the frame is hidden
    // too.
    if (avatarId < 0) {
        avatarFrame_->setVisible(false);
        return;
    }
    placeAvatar(engine::Sprite::createWithSpriteFrameName(LeaderboardManager::getAvatarSpriteFrameName(avatarId)));
}

void LeaderboardTableCell::updatePlayerName(int playerId)
{
    // A negative id means that there is no player to name, so the label is hidden rather than
    // showing a guest number.
    if (playerId < 0) {
        nameLabel_->setVisible(false);
        return;
    }
    nameLabel_->setVisible(true);
    nameLabel_->setString(guestName(playerId));
}

void LeaderboardTableCell::updatePlayerName(const std::string& name)
{
    nameLabel_->setVisible(true);
    nameLabel_->setString(name);
    shown_.nickname = name;
}

void LeaderboardTableCell::updateScore(int score)
{
    // A score of 0 or less hides both the title and the number. The title also stays hidden when
    // there is no digits label, so it does not stand alone.
    const bool shows = score >= 1 && scoreLabel_ != nullptr;
    scoreTitleLabel_->setVisible(shows);
    if (scoreLabel_ == nullptr)
        return;
    scoreLabel_->setVisible(shows);
    if (shows)
        scoreLabel_->setNumberWithComma(score);
}

// Shows or hides the icon and its count as a pair. A count of 3 reads x3; at 0 or less the old
// text is left in place, since it is hidden and is rewritten before it shows again.
void LeaderboardTableCell::updateAward(engine::Sprite* icon, engine::LabelBMFont* label, int count)
{
    icon->setVisible(count > 0);
    label->setVisible(count > 0);
    if (count >= 1)
        label->setString("x" + std::to_string(count));
}

void LeaderboardTableCell::updateAwardLollipop(int count)
{
    updateAward(lollipopIcon_, lollipopLabel_, count);
}

void LeaderboardTableCell::updateAwardTarget(int count)
{
    updateAward(targetIcon_, targetLabel_, count);
}
