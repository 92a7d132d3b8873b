#pragma once

class VortelGameDirector;

// The lock-information bars that slide in over play. Nothing opens one yet; the director's
// touch routing and dismissal read the flag.
class SlideInMessageManager {
public:
    explicit SlideInMessageManager(VortelGameDirector* director);

    bool isBarShown() const { return barShown_; }
    void hideBar() { barShown_ = false; }

private:
    VortelGameDirector* director_;
    bool barShown_ = false;
};
