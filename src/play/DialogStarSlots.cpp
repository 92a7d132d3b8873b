/*
 * Lays out three star slots on a panel and schedules the earned stars to pop in one after another
 * through the director's deferred calls. The returned time lets the caller place its next step
 * after the last star.
 */
#include "src/play/DialogStarSlots.h"

#include "src/foundation/SoundManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ScaleTo.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr float kPopTime = 0.2f;

} // namespace

// The scheduled calls hold plain pointers to the stars, so the panel must outlive them or the
// director must drop them first.
float DialogStarSlots::add(VortelGameDirector* director, engine::Node* panel, const char* slotFrame,
                           const char* starFrame, int count)
{
    struct Slot {
        float x, y, rotation, delay;
    };
    const float w = panel->getContentSize().width;
    // Heights are fractions of the width too, so the arc keeps its shape whatever the panel's
    // height. For a width of 400 the slots sit at x 92, 200 and 308, the middle one 20 higher.
    const Slot slots[3] = {{0.5f * w - 0.27f * w, 0.90f * w, -15.0f, 0.4f},
                           {0.5f * w, 0.95f * w, 0.0f, 0.8f},
                           {0.5f * w + 0.27f * w, 0.90f * w, 15.0f, 1.2f}};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* bottom = PlayNodes::sprite(slotFrame);
        engine::Sprite* star = PlayNodes::sprite(starFrame);
        for (engine::Sprite* sprite : {bottom, star}) {
            sprite->setPosition(slots[i].x, slots[i].y);
            sprite->setRotation(slots[i].rotation);
            panel->addChild(sprite);
        }
        star->setScale(0.0f);
        star->setVisible(false);
        // A negative count lights none and a count above 3 lights all three.
        if (i < count) {
            director->runInFuture(
                [star, i] {
                    star->setVisible(true);
                    // The back ease overshoots full size briefly before settling at 1.
                    star->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopTime, 1.0f)));
                    SoundManager::sharedInstance()->playGetStarSoundWhenGameWin(i + 1);
                },
                slots[i].delay);
        }
    }
    // Clamped to match the stars really scheduled: a count of 2 returns 1.2, which is 0.4 after
    // the second star at 0.8.
    const int lit = count < 0 ? 0 : (count > 3 ? 3 : count);
    return 0.4f * static_cast<float>(lit + 1);
}
