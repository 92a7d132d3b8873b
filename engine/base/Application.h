#pragma once

namespace engine {

enum class LanguageType { English };
enum class TargetPlatform { Desktop };

// The game's application object: one exists, constructed by the game, never destroyed while
// the process lives. The host drives frames; run() only finishes launching.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The most recently constructed application, null before one exists.
    static Application* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Passes the frame period on to the director.
    virtual void setAnimationInterval(double interval);
    virtual LanguageType getCurrentLanguage() { return LanguageType::English; }
    virtual TargetPlatform getTargetPlatform() { return TargetPlatform::Desktop; }

    // Calls applicationDidFinishLaunching; 0 when it succeeded, 1 otherwise.
    int run();
};

} // namespace engine
