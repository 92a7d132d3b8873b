/*
 * Holds the points of the aimed path and draws one stretched beam between each consecutive pair.
 * The same points become the segments for the shot, so the drawn line and the flight path agree.
 */
#include "src/playfield/ShootingGuide.h"

#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

#include <cmath>

ShootingGuide::ShootingGuide(VortelGameRoom* room) : room_(room), uiScale_(room->getUIScale())
{
    for (engine::Sprite*& beam : beams_) {
        beam = VortelGameRoom::createSprite(room->getGuideNode(), "LaserBeam.png", 0, true);
        beam->setColor(engine::Color3B(120, 120, 120));
        // Anchored at the middle of its left edge, a beam can be placed on a segment's start and
        // then stretched and turned from there.
        beam->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        beam->setVisible(false);
    }
}

ShootingGuide::~ShootingGuide()
{
    for (engine::Sprite*& beam : beams_) {
        VortelGameRoom::releasePlayFieldSprite(beam);
    }
}

void ShootingGuide::setTraceStartPosition(const engine::Vec2& point)
{
    tracePoints_[0] = point;
    if (count_ < kMaxTracePoints) {
        ++count_;
    }
}

void ShootingGuide::reset()
{
    count_ = 1;
    // updateShootingTraceSprites only shows beams, so those of the old path must be hidden here.
    for (engine::Sprite* beam : beams_) {
        beam->setVisible(false);
    }
    updateShootingTraceSprites();
}

void ShootingGuide::addTracePosition(const engine::Vec2& point, const Vector& normal)
{
    (void)normal;
    // Points past the sixteenth are dropped; sixteen points use fifteen beams.
    if (count_ < kMaxTracePoints) {
        tracePoints_[count_++] = point;
    }
}

void ShootingGuide::getShootSegments(std::vector<Segment>& out) const
{
    out.clear();
    for (int i = 0; i + 1 < count_; ++i) {
        out.emplace_back(tracePoints_[i], tracePoints_[i + 1]);
    }
}

void ShootingGuide::updateShootingTraceSprites()
{
    for (int i = 0; i + 1 < count_; ++i) {
        Segment s(tracePoints_[i], tracePoints_[i + 1]);
        s.calculateLength();
        s.calculateDirection();
        s.direction.calculateAngleInDegree();
        engine::Sprite* beam = beams_[i];
        const float width = beam->getContentSize().width;
        beam->setPosition(room_->roomToScenePosition(s.start));
        beam->setScaleX(width > 0.0f ? room_->roomToSceneLength(s.length) / width : 0.0f);
        beam->setScaleY(uiScale_);
        // Sprite rotation runs clockwise while the polar angle runs counter-clockwise, hence the
        // minus.
        beam->setRotation(-s.direction.angleInDegree);
        beam->setVisible(true);
    }
}
