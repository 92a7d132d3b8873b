#pragma once

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class GLProgram;
class Touch;

// A scene-graph node. Points, origin bottom-left, y up; rotation in clockwise degrees.
// Opacity and colour never cascade to children.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity is stored as a truncated 0..255 value; colour is a tint.
    virtual void setOpacity(float opacity);
    int getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- tree
    // A child that already has a parent is refused. Added to a running node, it enters at once
    // (onEnter, then onEnterTransitionDidFinish); removed from one, it exits.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // Renews the child's arrival order, so it draws after its equal-z siblings.
    virtual void reorderChild(Node* child, int zOrder);
    // Stable sort by (z, arrival). Children are kept in that order already.
    void sortAllChildren();
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getZOrder() const { return zOrder_; }
    unsigned getOrderOfArrival() const { return orderOfArrival_; }
    bool isRunning() const { return running_; }

    // --- lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's actions and schedules, and those of its subtree.
    virtual void cleanup();

    // --- transforms
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The axis-aligned box of the transformed content rectangle, in the parent's space.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    // --- actions (through the director's action manager; wait for onEnter when not running)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling (through the director's scheduler; paused while the node is not running)
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Every frame when interval is 0; re-scheduling a key updates its interval.
    void schedule(const std::function<void(float)>& callback, const std::string& key, float interval = 0.0f);
    void schedule(const std::function<void(float)>& callback, const std::string& key, float interval, unsigned repeat,
                  float delay);
    void scheduleOnce(const std::function<void(float)>& callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing (a no-op without the director's render backend)
    virtual void visit();
    virtual void draw() {}
    // The program a drawing node uses; retained. Null means the node's own default. Programs
    // belong to the render library: the caller, who has one and so its definition, hands over
    // the Ref that keeps it alive.
    template <typename Program>
    void setShaderProgram(Program* program)
    {
        holdShaderProgram(program, program);
    }
    void setShaderProgram(std::nullptr_t) { holdShaderProgram(nullptr, nullptr); }
    GLProgram* getShaderProgram() const { return shaderProgram_; }

protected:
    void setParent(Node* parent) { parent_ = parent; }
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    // Calls visitor on each child over a retained snapshot, skipping children removed meanwhile.
    void forEachChild(const std::function<void(Node*)>& visitor);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    int opacity_ = 255;
    Color3B color_;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    GLProgram* shaderProgram_ = nullptr;

private:
    void holdShaderProgram(GLProgram* program, Ref* reference);

    Ref* shaderProgramReference_ = nullptr;
};

} // namespace engine
