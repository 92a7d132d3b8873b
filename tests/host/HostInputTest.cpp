/*
 * Feeds hand-built SDL events, and at the end a parsed script, to one HostInput and compares the
 * calls it makes on a recording HostEvents. The helpers build single events, send dispatches them
 * in order, and expect compares the recorded lines and then clears them, so each check covers only
 * what came since the last. The input keeps its state between sends, such as touches in progress,
 * window size and whether it is in the background, so the order of events within a test matters.
 */
#include "host/HostEvents.h"
#include "host/HostInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
// Every call as one line, so a test compares the whole story at once.
class RecordingEvents : public HostEvents {
public:
    std::vector<std::string> calls;

    void surfaceChanged(int width, int height) override { add("surface %d %d", width, height); }
    // %g prints whole values without decimals and rounds to six digits, so 0.1f * 200 reads "20"
    // despite the float error.
    void touchBegan(int id, float x, float y) override { add("began %d %g %g", id, x, y); }
    void touchMoved(int id, float x, float y) override { add("moved %d %g %g", id, x, y); }
    void touchEnded(int id, float x, float y) override { add("ended %d %g %g", id, x, y); }
    void touchCancelled(int id) override { add("cancelled %d", id); }
    void backKey() override { add("back"); }
    void focusChanged(bool hasFocus) override { add(hasFocus ? "focus gained" : "focus lost"); }
    void enterBackground() override { add("background"); }
    void enterForeground() override { add("foreground"); }
    void frame(float) override { add("frame"); }

private:
    // The format is handed on unchanged, so its conversions must match the argument types; a line
    // over 95 characters would be cut.
    template <typename... Args>
    void add(const char* format, Args... args)
    {
        char line[96];
        std::snprintf(line, sizeof line, format, args...);
        calls.emplace_back(line);
    }
};

// The parameter `which` is the mouse button. The event's own `which` field, the device, stays
// zero, so the event counts as coming from a real mouse.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, not pixels: x 0.1 in a window 100 wide is
// 10.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The two data values carry the new width and height of a size change; the other window events
// here leave them zero.
SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

class HostInputTest : public ::testing::Test {
protected:
    // Width and height differ, so swapped axes would show in the expected lines.
    HostInput input_{100, 200};
    RecordingEvents events_;

    // Dispatch must return true even for events it ignores. Those that end the run return false
    // and so cannot go through here.
    void send(std::initializer_list<SDL_Event> sdlEvents)
    {
        for (const SDL_Event& event : sdlEvents)
            EXPECT_TRUE(input_.dispatch(event, events_));
    }
    void expect(const std::vector<std::string>& calls)
    {
        EXPECT_EQ(events_.calls, calls);
        events_.calls.clear();
    }
};
} // namespace

TEST_F(HostInputTest, TheLeftButtonIsTouchZero)
{
    // Motion before the press and after the release makes no call: only a held left button moves
    // the touch.
    send({motion(5, 5), button(SDL_MOUSEBUTTONDOWN, 10, 20), motion(11, 21), button(SDL_MOUSEBUTTONUP, 12, 22),
          motion(13, 23)});
    expect({"began 0 10 20", "moved 0 11 21", "ended 0 12 22"});
    send({button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), motion(11, 21),
          button(SDL_MOUSEBUTTONUP, 12, 22, SDL_BUTTON_RIGHT)});
    expect({});
}

TEST_F(HostInputTest, LeavingTheWindowWhilePressedCancels)
{
    struct Case {
        const char* name;
        SDL_Event leave;
    };
    // Each motion is one pixel past an edge of the 100 x 200 window.
    const Case cases[] = {
        {"left edge", motion(-1, 50)},
        {"right edge", motion(101, 50)},
        {"top edge", motion(50, -1)},
        {"bottom edge", motion(50, 201)},
        {"leave event", window(SDL_WINDOWEVENT_LEAVE)},
    };
    for (const Case& c : cases) {
        // Once cancelled, the touch stays dead: coming back inside and releasing add nothing. The
        // same input serves all cases, so each must also leave it ready for the next press.
        send({button(SDL_MOUSEBUTTONDOWN, 50, 50), c.leave, motion(60, 60), button(SDL_MOUSEBUTTONUP, 60, 60)});
        EXPECT_EQ(events_.calls, (std::vector<std::string>{"began 0 50 50", "cancelled 0"})) << c.name;
        events_.calls.clear();
    }
    // On the border is still inside.
    send({button(SDL_MOUSEBUTTONDOWN, 50, 50), motion(100, 200), window(SDL_WINDOWEVENT_ENTER),
          button(SDL_MOUSEBUTTONUP, 100, 200), window(SDL_WINDOWEVENT_LEAVE)});
    // The leave event comes after the release, when there is no touch left to cancel.
    expect({"began 0 50 50", "moved 0 100 200", "ended 0 100 200"});
}

TEST_F(HostInputTest, PointsOutsideTheWindowAreClamped)
{
    // A press or release outside is moved to the nearest border and still counts, unlike a held
    // mouse motion outside, which cancels. Here (-5, 250) becomes (0, 200).
    send({button(SDL_MOUSEBUTTONDOWN, -5, 250), button(SDL_MOUSEBUTTONUP, 130, -2),
          finger(SDL_FINGERDOWN, 7, -0.5f, 1.5f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f),
          finger(SDL_FINGERUP, 7, 2.0f, -1.0f)});
    expect({"began 0 0 200", "ended 0 100 0", "began 1 0 200", "moved 1 50 50", "ended 1 100 0"});
}

TEST_F(HostInputTest, FingersGetTheLowestFreeIdAfterTheMouse)
{
    // Finger 900 gets id 1 and finger 5 gets 2; the second down of finger 5 is ignored. Lifting
    // 900 frees 1, which 42 takes, so 43 gets 3. Finger 77 never went down, so its events are
    // dropped.
    send({finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f),
          finger(SDL_FINGERDOWN, 5, 0.3f, 0.3f), finger(SDL_FINGERUP, 900, 0.1f, 0.1f),
          finger(SDL_FINGERDOWN, 42, 0.4f, 0.4f), finger(SDL_FINGERDOWN, 43, 0.5f, 0.5f),
          finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), finger(SDL_FINGERUP, 77, 0.5f, 0.5f)});
    expect({"began 1 10 20", "began 2 20 40", "ended 1 10 20", "began 1 40 80", "began 3 50 100"});
}

TEST_F(HostInputTest, MouseEventsMadeFromFingersAreDropped)
{
    SDL_Event down = button(SDL_MOUSEBUTTONDOWN, 10, 10);
    // SDL marks mouse events it makes from touches with this device. If they passed, one finger
    // would also start touch 0.
    down.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event moved = motion(11, 11);
    moved.motion.which = SDL_TOUCH_MOUSEID;
    send({finger(SDL_FINGERDOWN, 1, 0.1f, 0.05f), down, moved, finger(SDL_FINGERUP, 1, 0.1f, 0.05f)});
    expect({"began 1 10 10", "ended 1 10 10"});
}

TEST_F(HostInputTest, FocusLossCancelsEveryTouchFirst)
{
    // The cancels come in id order and before the focus notice. The motion and releases that
    // follow belong to touches already cancelled, so they make no call.
    send({button(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
          finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), window(SDL_WINDOWEVENT_FOCUS_LOST), motion(12, 12),
          button(SDL_MOUSEBUTTONUP, 12, 12), finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
          window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    expect({"began 0 10 10", "began 1 50 100", "began 2 50 100", "cancelled 0", "cancelled 1", "cancelled 2",
            "focus lost", "focus gained"});
    // Nothing in progress: focus alone.
    send({window(SDL_WINDOWEVENT_FOCUS_LOST)});
    expect({"focus lost"});
}

TEST_F(HostInputTest, MinimiseAndRestoreAreBackgroundAndForegroundOnce)
{
    // Shown without an earlier minimise is no return to the foreground, and repeats count once.
    // After a minimise, either restored or shown brings it back.
    send({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_SHOWN)});
    expect({"background", "foreground", "background", "foreground"});
}

TEST_F(HostInputTest, BackKeys)
{
    // The auto-repeated escape and the space key make no call, so five keys give three.
    send({key(SDLK_ESCAPE), key(SDLK_BACKSPACE), key(SDLK_AC_BACK), key(SDLK_ESCAPE, 1), key(SDLK_SPACE)});
    expect({"back", "back", "back"});
}

TEST_F(HostInputTest, AResizeIsASurfaceChangeAndMovesTheClamp)
{
    // The size with zero width is ignored and 300 x 400 stays. The press at x 350 is clamped to
    // 300, and the motion to (290, 399) is a move, where the old size would have cancelled it.
    send({window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 400), window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 400),
          button(SDL_MOUSEBUTTONDOWN, 350, 390), motion(290, 399)});
    expect({"surface 300 400", "began 0 300 390", "moved 0 290 399"});
    EXPECT_EQ(input_.getWidth(), 300);
    EXPECT_EQ(input_.getHeight(), 400);
}

TEST_F(HostInputTest, QuitAndCloseEndTheRun)
{
    // The end of the run is told only by the false result; the events object hears nothing.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input_.dispatch(quit, events_));
    EXPECT_FALSE(input_.dispatch(window(SDL_WINDOWEVENT_CLOSE), events_));
    expect({});
}

TEST_F(HostInputTest, ScriptedEventsTakeTheLivePath)
{
    HostScript script;
    std::string error;
    ASSERT_TRUE(script.parse("0 move 1 1\n"
                             "0 down 10 180\n"
                             "1 move 20.4 150\n"
                             "2 focus-lost\n"
                             "3 up 20 150\n"
                             "4 focus-gained\n"
                             "5 down 30 30\n"
                             "6 move 130 30\n"
                             "7 back\n"
                             "8 background\n"
                             "9 foreground\n"
                             "10 down 0 0\n"
                             "10 up 100 200\n",
                             &error))
        << error;
    // The first move has no touch to move and the up after the focus loss has none to end, so
    // neither shows. The move to x 130 leaves the 100 wide window and cancels, as with a live
    // mouse, and 20.4 arrives as the whole pixel 20.
    for (const HostScript::Event& event : script.events())
        input_.replay(event, events_);
    // Script points are y up: 180 points up is 20 pixels down from the top.
    expect({"began 0 10 20", "moved 0 20 50", "cancelled 0", "focus lost", "focus gained", "began 0 30 170",
            "cancelled 0", "back", "background", "foreground", "began 0 0 200", "ended 0 100 0"});
}
