#pragma once

namespace engine {
class Node;
}

// A scene outside play that shows the slide-in bar: it puts the bar above its own content.
class SlideInMessageHost {
public:
    virtual void addMessageBarToScene(engine::Node* bar) = 0;

protected:
    ~SlideInMessageHost() = default;
};
