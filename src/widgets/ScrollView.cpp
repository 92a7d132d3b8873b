/*
 * Moves a container node inside a clipped view, with the container's position as the one scroll
 * offset that dragging, release moves and zooming all change. onTouchBegan records where finger
 * and container start, onTouchMoved places the container from those values, and onTouchEnded
 * passes a finished drag to startRelease. That runs actions on the container while a scheduled
 * callback keeps the delegate informed. Tracked touches are retained until they are dropped.
 * container_ has to be set before the container is added, because addChild compares against it to
 * choose the parent.
 */
#include "src/widgets/ScrollView.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/touch/Touch.h"
#include "src/widgets/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {
// Shared by startRelease and setContentOffsetInDuration, so that either closing callback, or a new
// drag, can end the reporting by this key.
constexpr const char* kAnimatedScrollKey = "performedAnimatedScroll";
constexpr const char* kZoomScaleKey = "zoomScale";
// A finger must travel this far (in inches) before the content follows it.
constexpr float kMoveInch = 7.0f / 160.0f;
constexpr float kReleaseMoveDuration = 0.2f;
constexpr float kReleaseEaseRate = 2.0f;
// A flick may carry the content this far past the bottom end before it springs back.
constexpr float kCoastOvershoot = 50.0f;

engine::ActionInterval* releaseMove(engine::ActionInterval* move)
{
    return engine::EaseOut::create(move, kReleaseEaseRate);
}
} // namespace

ScrollView* ScrollView::create(const Size& size, Node* container)
{
    return engine::createAutoreleasedWith<ScrollView>(
        [&](ScrollView* view) { return view->initWithViewSize(size, container); });
}

ScrollView* ScrollView::viewWithViewSize(const Size& size, Node* container)
{
    return create(size, container);
}

ScrollView* ScrollView::create()
{
    return engine::createAutoreleased<ScrollView>();
}

ScrollView* ScrollView::node()
{
    return create();
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView()
{
    // A release move on a container that outlives the view would call back into it.
    if (container_)
        container_->stopAllActions();
    untrackAll();
}

bool ScrollView::init()
{
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(const Size& size, Node* container)
{
    if (!Layer::init())
        return false;
    container_ = container;
    if (!container_) {
        container_ = engine::Layer::create();
        container_->setIgnoreAnchorPointForPosition(false);
        container_->setAnchorPoint(Vec2(0, 0));
    }
    setViewSize(size);
    setTouchEnabled(true);
    // Touches held from an earlier initialisation are released before the state is reset.
    untrackAll();
    delegate_ = nullptr;
    clippingToBounds_ = true;
    direction_ = kDirectionBoth;
    container_->setPosition(Vec2(0, 0));
    touchLength_ = 0.0f;
    // container_ is already set here, so addChild attaches it to the view itself.
    addChild(container_);
    minScale_ = maxScale_ = 1.0f;
    return true;
}

void ScrollView::setViewSize(const Size& size)
{
    viewSize_ = size;
    // Calls the Node version by name, because this class's own setContentSize would resize the
    // container instead of the view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container)
{
    removeAllChildrenWithCleanup(true);
    container_ = container;
    if (!container_)
        return;
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2(0, 0));
    addChild(container_);
    setViewSize(viewSize_);
}

void ScrollView::setContentSize(const Size& size)
{
    if (container_)
        container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const
{
    // Static, so the returned reference stays valid after the call.
    static const Size kNone;
    return container_ ? container_->getContentSize() : kNone;
}

void ScrollView::addChild(Node* child)
{
    addChild(child, child->getZOrder(), child->getTag());
}

void ScrollView::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child->getTag());
}

void ScrollView::addChild(Node* child, int zOrder, int tag)
{
    // With the anchor at the bottom left, a child's position is its lower left corner, which the
    // offset arithmetic relies on for the container.
    child->setIgnoreAnchorPointForPosition(false);
    child->setAnchorPoint(Vec2(0, 0));
    if (child == container_ || !container_)
        Layer::addChild(child, zOrder, tag);
    else
        container_->addChild(child, zOrder, tag);
}

void ScrollView::visit()
{
    if (!visible_)
        return;
    if (!clippingToBounds_) {
        Layer::visit();
        return;
    }
    // Scaled as a whole, origin included: the view is placed unscaled in practice.
    const Rect frame = viewFrame();
    const float s = getScale();
    engine::Renderer& renderer = engine::Renderer::sharedInstance();
    // The clip must be popped after the children are drawn, or it would also cut whatever is drawn
    // next. At scale 2, an origin of (100, 50) and a size of 200 x 200 become (200, 100) and 400 x
    // 400.
    renderer.pushScissorRect(Rect(frame.origin * s, Size(frame.size.width * s, frame.size.height * s)));
    Layer::visit();
    renderer.popScissorRect();
}

Rect ScrollView::viewFrame() const
{
    // position_ is in the parent's space; without a parent it is taken as a world position.
    const Vec2 origin = parent_ ? parent_->convertToWorldSpace(position_) : position_;
    return Rect(origin, viewSize_);
}

// --- touches

bool ScrollView::isTracked(Touch* touch) const
{
    return std::find(touches_.begin(), touches_.end(), touch) != touches_.end();
}

void ScrollView::untrack(Touch* touch)
{
    auto it = std::find(touches_.begin(), touches_.end(), touch);
    if (it == touches_.end())
        return;
    touches_.erase(it);
    touch->release();
}

void ScrollView::untrackAll()
{
    // The list is emptied by the swap before the first release, so it never holds a touch that was
    // already let go.
    std::vector<Touch*> touches;
    touches.swap(touches_);
    for (Touch* touch : touches)
        touch->release();
}

void ScrollView::forgetTouch(Touch* touch)
{
    untrack(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

bool ScrollView::onTouchBegan(Touch* touch)
{
    if (!isVisible() || !container_)
        return false;
    // Once the content follows a finger, further touches are refused until the tracked ones are
    // gone, so a drag cannot turn into a pinch.
    if (touches_.size() > 2 || touchMoved_ || !viewFrame().containsPoint(touch->getLocation()))
        return false;
    if (!isTracked(touch)) {
        // This reference is given back by untrack or untrackAll.
        touch->retain();
        touches_.push_back(touch);
    }
    if (touches_.size() == 1) {
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchStartPoint_ = touchPoint_;
        touchMoved_ = false;
        dragging_ = true;
        touchLength_ = 0.0f;
        // A release still under way freezes where it is.
        container_->stopAllActions();
        containerStartPosition_ = container_->getPosition();
        if (viewSize_.height < container_->getContentSize().height * container_->getScaleY()) {
            // Grabbing content that is past an end puts it back at that end first.
            const float m = minContainerOffset().y;
            // With a view 200 high and content 500 high, m is -300: content caught at -340 goes to
            // -300, and content caught at 20 goes to 0.
            const float endY = containerStartPosition_.y < m ? m : 0.0f;
            if (containerStartPosition_.y < m || containerStartPosition_.y > 0) {
                container_->setPosition(Vec2(containerStartPosition_.x, endY));
                notifyScroll();
                // The start moves along with the container, so the drag is measured from the end
                // and not from the overscrolled position.
                containerStartPosition_.y = endY;
            }
        }
    } else if (touches_.size() == 2) {
        const Vec2 a = convertTouchToNodeSpace(touches_[0]);
        const Vec2 b = convertTouchToNodeSpace(touches_[1]);
        // The midpoint is in the view's space and serves as the fixed point for setZoomScale; the
        // finger distance below is in the container's space.
        touchPoint_ = (a + b) * 0.5f;
        touchLength_ =
            container_->convertTouchToNodeSpace(touches_[0]).distance(container_->convertTouchToNodeSpace(touches_[1]));
        // This selects the pinch branch in onTouchMoved. It also means that a finger left over
        // after a pinch moves nothing, since a drag needs dragging_ set.
        dragging_ = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch)
{
    if (!isVisible() || !container_ || !isTracked(touch))
        return;
    if (touches_.size() == 1 && dragging_) {
        const Vec2 p = convertTouchToNodeSpace(touch);
        if (viewFrame().containsPoint(convertToWorldSpace(p))) {
            const Vec2 position = container_->getPosition();
            const float m = minContainerOffset().y;
            bool edge = false;
            float travel = 0.0f;
            if (direction_ == kDirectionVertical) {
                // At an edge means that the content is taller than the view and already sits at or
                // past one of its ends before this step.
                edge = m < 0 && (position.y >= 0 || position.y <= m);
                travel = p.y - touchStartPoint_.y;
                lastMoveDeltaY_ = p.y - touchPoint_.y;
            }
            const engine::GLView* view = engine::GLView::sharedOpenGLView();
            // The mean view scale turns points into pixels, and the DPI turns those into inches.
            // At scale 2 and 320 DPI, 6 points are 0.0375 inches and stay below the threshold,
            // while 10 points are 0.0625 and pass it.
            const float inches =
                travel * (view->getScaleX() + view->getScaleY()) / 2.0f / static_cast<float>(engine::Device::getDPI());
            // Returning here leaves touchPoint_ unchanged, so the next step is still measured from
            // the last recorded point.
            if (!touchMoved_ && std::fabs(inches) < kMoveInch)
                return;
            // Takes the threshold distance out of the drag, so the content does not jump. If the
            // drag starts at a travel of 8, the offset is 7 and the content moves by 1; at a
            // travel of 20 it has moved by 13.
            if (!touchMoved_)
                dragOffsetY_ = travel - 1.0f;
            // Worked out from the start of the drag each time, so the halving below does not build
            // up from step to step.
            const float freeY = containerStartPosition_.y + travel - dragOffsetY_;
            float y = freeY;
            // Past an end the excess is halved: a free position of 40 shows as 20, and with m at
            // -300 a free position of -340 shows as -320.
            if (edge && position.y >= 0)
                y = freeY > 0 ? freeY / 2.0f : freeY;
            else if (edge && freeY < m)
                y = static_cast<float>((static_cast<double>(m) - freeY) * 0.5 + freeY);
            container_->setPosition(Vec2(position.x, y));
            container_->setPosition(container_->getPosition());
            notifyScroll();
        }
        // Recorded on each accepted move, so that lastMoveDeltaY_ holds one finger step, which
        // startRelease uses as the speed.
        touchPoint_ = p;
        touchMoved_ = true;
    } else if (touches_.size() == 2 && !dragging_) {
        const float length =
            container_->convertTouchToNodeSpace(touches_[0]).distance(container_->convertTouchToNodeSpace(touches_[1]));
        // The current scale grows with the ratio of finger distances: 150 against 100 asks for 1.5
        // times the scale, which setZoomScale then limits.
        setZoomScale(getZoomScale() * length / touchLength_);
    }
}

void ScrollView::onTouchEnded(Touch* touch)
{
    if (!isVisible())
        return;
    // Only the last finger of a real drag starts a release; a tap or the end of a pinch leaves the
    // content where it is.
    if (isTracked(touch) && touches_.size() == 1 && touchMoved_ && container_)
        startRelease();
    // Has to follow the release: it clears dragging_, which would otherwise make
    // performedAnimatedScroll stop reporting.
    forgetTouch(touch);
}

void ScrollView::onTouchCancelled(Touch* touch)
{
    if (!isVisible())
        return;
    // A cancelled drag gets no release move, so the content stays where the finger left it.
    forgetTouch(touch);
}

void ScrollView::setTouchEnabled(bool enabled)
{
    Layer::setTouchEnabled(enabled);
    if (!enabled) {
        dragging_ = false;
        touchMoved_ = false;
        untrackAll();
    }
}

void ScrollView::startRelease()
{
    const Vec2 position = container_->getPosition();
    const float x = position.x;
    const float y = position.y;
    const float m = minContainerOffset().y;
    std::vector<engine::FiniteTimeAction*> moves;
    if (y > 0) {
        // Content shorter than the view has a positive m and settles there, with its top at the
        // view's top: a view of 200 and content of 150 give 50. Taller content returns to 0.
        moves.push_back(releaseMove(engine::MoveTo::create(kReleaseMoveDuration, Vec2(x, m <= 0 ? 0.0f : m))));
    } else if (y < m) {
        moves.push_back(releaseMove(engine::MoveTo::create(kReleaseMoveDuration, Vec2(x, m))));
    } else {
        // The coast grows with the square of the last finger step (per touch event, not per second).
        const double v = lastMoveDeltaY_;
        const double a = std::fabs(v) / 2.0;
        const double sign = v > 0 ? 1.0 : -1.0;
        // Works out as v * v / 4 + v * v / 2 in the direction of v: a last step of 10 gives 25 +
        // 50 = 75, and -10 gives -75.
        float distance = static_cast<float>(sign * a * a + v * a);
        // This branch runs only with y between m and 0. From y = -20 a distance of 75 would end at
        // 55, so it is cut to 70. Towards m there is no overshoot: the coast stops exactly there.
        if (y + distance > kCoastOvershoot)
            distance = kCoastOvershoot - y;
        else if (y + distance < m)
            distance = m - y;
        moves.push_back(releaseMove(engine::MoveBy::create(kReleaseMoveDuration, Vec2(0, distance))));
        // A coast that ends above 0 is followed by a second move back to the bottom end.
        if (y + distance > 0)
            moves.push_back(releaseMove(engine::MoveTo::create(kReleaseMoveDuration, Vec2(x, 0))));
    }
    // Runs after the last move. It captures this, which is why the destructor stops the
    // container's actions.
    moves.push_back(engine::CallFunc::create([this] { onMoveAnimationEnded(); }));
    container_->runAction(engine::Sequence::create(moves));
    schedule([this](float dt) { performedAnimatedScroll(dt); }, kAnimatedScrollKey);
}

// --- offsets

void ScrollView::notifyScroll()
{
    if (delegate_)
        delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated)
{
    (void)animated;
    if (!container_)
        return;
    container_->setPosition(offset);
    notifyScroll();
}

Vec2 ScrollView::getContentOffset() const
{
    return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::minContainerOffset() const
{
    if (!container_)
        return Vec2(viewSize_.width, viewSize_.height);
    const Size& content = container_->getContentSize();
    // Content 500 high in a view 200 high gives -300: the container has to sit 300 lower for its
    // top to show. The result is positive when the content is smaller than the view.
    return Vec2(viewSize_.width - content.width * container_->getScaleX(),
                viewSize_.height - content.height * container_->getScaleY());
}

float ScrollView::getPositionPercent() const
{
    const float y = getContentOffset().y;
    const float m = minContainerOffset().y;
    const float h = viewSize_.height;
    // With m at -300 and a view 200 high, y = -150 gives 0.5, y = 20 gives 1.2 and y = -320 gives
    // -0.2. The factor 2 past an end makes up for the halved finger travel of a drag.
    if (m <= 0) {
        if (y > m && y <= 0)
            return (y - m) / (0 - m);
        if (y > 0)
            return 1 + 2 * y / h;
        return 2 * (y - m) / h;
    }
    return y <= m ? (y - m) / h : 1 + y / h;
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration)
{
    if (!container_)
        return;
    // Unlike the release move, this one closes with stoppedAnimatedScroll, which ends the
    // reporting without a last call to the delegate.
    container_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(duration, offset), engine::CallFunc::create([this] { stoppedAnimatedScroll(); })}));
    schedule([this](float dt) { performedAnimatedScroll(dt); }, kAnimatedScrollKey);
}

void ScrollView::onMoveAnimationEnded()
{
    // The last notification lets the delegate see the position where the content came to rest.
    unschedule(kAnimatedScrollKey);
    notifyScroll();
}

void ScrollView::performedAnimatedScroll(float dt)
{
    (void)dt;
    // A new touch stops the container's actions, and the closing callback with them, so the
    // schedule has to end itself here.
    if (dragging_) {
        unschedule(kAnimatedScrollKey);
        return;
    }
    notifyScroll();
}

void ScrollView::stoppedAnimatedScroll()
{
    unschedule(kAnimatedScrollKey);
}

// --- rarely used

bool ScrollView::isNodeVisible(Node* node) const
{
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    // The visible part in the container's own coordinates: at scale 1, an offset of (0, -300) in a
    // view 200 high covers y from 300 to 500.
    const Rect visible(-offset.x / scale, -offset.y / scale, viewSize_.width / scale, viewSize_.height / scale);
    return visible.intersectsRect(node->boundingBox());
}

void ScrollView::pause(engine::Ref* sender)
{
    (void)sender;
    if (!container_)
        return;
    container_->pauseSchedulerAndActions();
    // The loop reaches the container's direct children and goes no deeper itself.
    for (Node* child : container_->getChildren())
        child->pauseSchedulerAndActions();
}

void ScrollView::resume(engine::Ref* sender)
{
    (void)sender;
    if (!container_)
        return;
    for (Node* child : container_->getChildren())
        child->resumeSchedulerAndActions();
    container_->resumeSchedulerAndActions();
}

float ScrollView::getZoomScale() const
{
    return container_ ? container_->getScale() : 1.0f;
}

void ScrollView::setZoomScale(float scale)
{
    if (!container_ || scale == container_->getScale())
        return;
    // The pinch centre stays where it is on screen.
    const Vec2 centre =
        convertToWorldSpace(touchLength_ == 0.0f ? Vec2(viewSize_.width * 0.5f, viewSize_.height * 0.5f) : touchPoint_);
    const Vec2 before = container_->convertToNodeSpace(centre);
    container_->setScale(std::max(minScale_, std::min(maxScale_, scale)));
    const Vec2 after = container_->convertToWorldSpace(before);
    if (delegate_)
        delegate_->scrollViewDidZoom(this);
    // The content point under the centre has moved to after, and the container is shifted back by
    // the difference: if it went from 100 to 120, the container moves by -20.
    setContentOffset(container_->getPosition() + (centre - after));
}

void ScrollView::setZoomScale(float scale, bool animated)
{
    if (!animated)
        setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float duration)
{
    if (duration <= 0) {
        setZoomScale(scale);
        return;
    }
    // Runs on the view and not on the container, so stopping the container's actions does not end
    // it. The tween's values arrive through updateTweenAction.
    if (scale != getZoomScale())
        runAction(engine::ActionTween::create(duration, kZoomScaleKey, getZoomScale(), scale));
}

void ScrollView::updateTweenAction(float value, const std::string& key)
{
    // Values for other keys are ignored.
    if (key == kZoomScaleKey)
        setZoomScale(value);
}
