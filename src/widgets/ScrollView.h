#pragma once

#include "engine/actions/ActionTweenDelegate.h"
#include "engine/nodes/Layer.h"

#include <string>
#include <vector>

class ScrollViewDelegate;

// A clipped viewport over a content node (the container) that the player drags vertically:
// a small move threshold, overscroll past either end at half the finger's travel, and on
// release a short eased move that springs back or coasts on. The container's position is the
// content offset; y = 0 shows the content's bottom at the view's bottom, y = min the top.
class ScrollView : public engine::Layer, public engine::ActionTweenDelegate {
public:
    static constexpr int kDirectionHorizontal = 0;
    static constexpr int kDirectionVertical = 1;
    static constexpr int kDirectionBoth = 2;

    // Null when the layer cannot be initialised. A null container gets an empty layer.
    static ScrollView* create(const engine::Size& size, engine::Node* container = nullptr);
    static ScrollView* viewWithViewSize(const engine::Size& size, engine::Node* container = nullptr);
    // 200 x 200 points, no container.
    static ScrollView* create();
    static ScrollView* node();

    ScrollView();
    ~ScrollView() override;

    bool init() override;
    virtual bool initWithViewSize(const engine::Size& size, engine::Node* container);

    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return viewSize_; }
    engine::Node* getContainer() const { return container_; }
    // Removes every child; a null node leaves the view without a container (and inert).
    void setContainer(engine::Node* container);

    // Both go to the container; without one the setter does nothing and the getter gives zero.
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const override;

    // The container becomes the view's child, anything else the container's.
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;

    void visit() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // Disabling also drops the tracked touches and ends any drag.
    void setTouchEnabled(bool enabled) override;

    virtual void setDirection(int direction) { direction_ = direction; }
    int getDirection() const { return direction_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    size_t getTrackedTouchCount() const { return touches_.size(); }

    // At once and unclamped, whatever `animated` says; the delegate hears of it.
    void setContentOffset(const engine::Vec2& offset, bool animated = false);
    engine::Vec2 getContentOffset() const;
    engine::Vec2 minContainerOffset() const;
    engine::Vec2 maxContainerOffset() const { return engine::Vec2(); }
    // 0 shows the top end, 1 the bottom end; overscroll goes below 0 or above 1.
    float getPositionPercent() const;

    void setContentOffsetInDuration(const engine::Vec2& offset, float duration);
    void onMoveAnimationEnded();
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll();

    bool isNodeVisible(engine::Node* node) const;
    void pause(engine::Ref* sender);
    void resume(engine::Ref* sender);
    float getZoomScale() const;
    // Limited to the minimum and maximum scale (both 1), so the content never scales.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float duration);
    void updateTweenAction(float value, const std::string& key) override;

protected:
    void notifyScroll();
    // The view's rectangle in world space: its position through the parent, and the view size.
    engine::Rect viewFrame() const;
    bool isTracked(engine::Touch* touch) const;
    void untrack(engine::Touch* touch);
    void untrackAll();
    // Drops `touch`; when none is left, the drag is over.
    void forgetTouch(engine::Touch* touch);
    void startRelease();

    ScrollViewDelegate* delegate_ = nullptr;
    int direction_ = kDirectionBoth;
    bool dragging_ = false;
    bool touchMoved_ = false;
    engine::Node* container_ = nullptr;
    bool clippingToBounds_ = false;
    engine::Vec2 touchPoint_;
    engine::Vec2 touchStartPoint_;
    engine::Vec2 containerStartPosition_;
    float lastMoveDeltaY_ = 0.0f;
    float dragOffsetY_ = 0.0f;
    float touchLength_ = 0.0f;
    std::vector<engine::Touch*> touches_;
    engine::Size viewSize_;
    float minScale_ = 1.0f;
    float maxScale_ = 1.0f;
};
