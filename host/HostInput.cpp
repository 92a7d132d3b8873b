/*
 * Turns SDL events, live or built from a script, into touch, key, focus, background and size calls
 * on a HostEvents. Both paths meet in dispatch(), which sorts an event by type and hands it to the
 * mouse, finger or window handler, so a replay obeys the same rules as live input. The handlers
 * share the record of contacts in progress, the minimised flag and the surface size. A move, end
 * or cancel is reported only for a contact that record holds.
 */
#include "HostInput.h"

#include "HostEvents.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace {
// Finger ids start one above this, so a mouse press and a finger can be in progress together
// without sharing an id.
constexpr int kMouseTouchId = 0;

SDL_Event windowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}
} // namespace

HostInput::HostInput(int width, int height) : width_(width), height_(height)
{
}

// Both edges count as inside, since clamp() can return them: at width 540, x = 540 is inside and
// 541 is not.
bool HostInput::outside(float x, float y) const
{
    return x < 0.0f || y < 0.0f || x > static_cast<float>(width_) || y > static_cast<float>(height_);
}

void HostInput::clamp(float* x, float* y) const
{
    *x = std::clamp(*x, 0.0f, static_cast<float>(width_));
    *y = std::clamp(*y, 0.0f, static_cast<float>(height_));
}

bool HostInput::dispatch(const SDL_Event& event, HostEvents& events)
{
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        mouse(event, events);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(event, events);
        break;
    case SDL_KEYDOWN:
        // A held key repeats its key-down event; skipping the repeats makes one press give one
        // backKey().
        if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                                  event.key.keysym.sym == SDLK_AC_BACK))
            events.backKey();
        break;
    case SDL_WINDOWEVENT:
        return window(event, events);
    default:
        break;
    }
    return true;
}

void HostInput::mouse(const SDL_Event& event, HostEvents& events)
{
    bool motion = event.type == SDL_MOUSEMOTION;
    // Mouse events SDL makes up from fingers: the finger events already carry that contact.
    if ((motion ? event.motion.which : event.button.which) == SDL_TOUCH_MOUSEID)
        return;
    float x = static_cast<float>(motion ? event.motion.x : event.button.x);
    float y = static_cast<float>(motion ? event.motion.y : event.button.y);
    if (motion) {
        if (!mouseDown_)
            return;
        // The contact is over once cancelled: coming back with the button still held reports
        // nothing until the next press.
        if (outside(x, y)) {
            mouseDown_ = false;
            events.touchCancelled(kMouseTouchId);
            return;
        }
        events.touchMoved(kMouseTouchId, x, y);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT)
        return;
    clamp(&x, &y);
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // A second press while down, or a release after a cancel, matches neither branch and reports
    // nothing.
    if (down && !mouseDown_)
        events.touchBegan(kMouseTouchId, x, y);
    else if (!down && mouseDown_)
        events.touchEnded(kMouseTouchId, x, y);
    mouseDown_ = down;
}

void HostInput::finger(const SDL_Event& event, HostEvents& events)
{
    // SDL gives finger positions as fractions of the window: at width 540, 0.5 becomes 270.
    float x = event.tfinger.x * static_cast<float>(width_);
    float y = event.tfinger.y * static_cast<float>(height_);
    clamp(&x, &y);
    auto it = fingers_.find(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (it != fingers_.end())
            return;
        // Tries ids upward until no finger holds the candidate: with 1 and 3 in use, the new
        // finger gets 2.
        int id = kMouseTouchId + 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; }))
            ++id;
        fingers_[event.tfinger.fingerId] = id;
        events.touchBegan(id, x, y);
        return;
    }
    if (it == fingers_.end())
        return;
    if (event.type == SDL_FINGERMOTION) {
        events.touchMoved(it->second, x, y);
    } else {
        // The id is copied first because erase() invalidates the iterator.
        int id = it->second;
        fingers_.erase(it);
        events.touchEnded(id, x, y);
    }
}

bool HostInput::window(const SDL_Event& event, HostEvents& events)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        return false;
    case SDL_WINDOWEVENT_LEAVE:
        if (mouseDown_) {
            mouseDown_ = false;
            events.touchCancelled(kMouseTouchId);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        cancelAll(events);
        events.focusChanged(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        events.focusChanged(true);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag pairs the two calls: SHOWN can also arrive for a window that was not minimised,
        // and a repeated MINIMIZED must not report twice.
        if (!minimised_)
            events.enterBackground();
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (minimised_)
            events.enterForeground();
        minimised_ = false;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Points are pixels (no high-DPI drawable), so the window size is the surface size.
        if (event.window.data1 > 0 && event.window.data2 > 0) {
            // Stored before the call, so clamping and finger scaling already use the new size if
            // the receiver asks for more input.
            width_ = event.window.data1;
            height_ = event.window.data2;
            events.surfaceChanged(width_, height_);
        }
        break;
    default:
        break;
    }
    return true;
}

void HostInput::cancelAll(HostEvents& events)
{
    if (mouseDown_) {
        mouseDown_ = false;
        events.touchCancelled(kMouseTouchId);
    }
    // The map is emptied before the callbacks run, so a nested dispatch() cannot disturb the loop,
    // and later moves or lifts of these fingers find no entry.
    std::map<long long, int> fingers;
    fingers.swap(fingers_);
    for (const auto& entry : fingers)
        events.touchCancelled(entry.second);
}

void HostInput::replay(const HostScript::Event& scripted, HostEvents& events)
{
    // Zeroed, so the mouse id is not SDL_TOUCH_MOUSEID and the key is not a repeat; either would
    // make dispatch() drop the event.
    SDL_Event event{};
    int x = static_cast<int>(std::lround(scripted.x));
    // Scripts measure y up from the bottom edge, SDL down from the top: at height 960, y = 100
    // becomes 860.
    int y = static_cast<int>(std::lround(static_cast<float>(height_) - scripted.y));
    switch (scripted.kind) {
    case HostScript::Kind::Down:
    case HostScript::Kind::Up:
        event.type = scripted.kind == HostScript::Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = scripted.kind == HostScript::Kind::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        break;
    case HostScript::Kind::Move:
        event.type = SDL_MOUSEMOTION;
        event.motion.state = mouseDown_ ? SDL_BUTTON_LMASK : 0;
        event.motion.x = x;
        event.motion.y = y;
        break;
    case HostScript::Kind::Back:
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.keysym.sym = SDLK_AC_BACK;
        break;
    case HostScript::Kind::FocusLost:
        event = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        break;
    case HostScript::Kind::FocusGained:
        event = windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    case HostScript::Kind::Background:
        event = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
        break;
    case HostScript::Kind::Foreground:
        event = windowEvent(SDL_WINDOWEVENT_RESTORED);
        break;
    case HostScript::Kind::Sleep:
        return; // the host's clock, not input
    }
    // The result can be ignored: no kind built above is a quit or a close.
    dispatch(event, events);
}
