#include "GameHostEvents.h"
#include "Host.h"
#include "HostOptions.h"
#include "HostScript.h"

#include "src/router/GameManager.h"

#include "engine/base/Director.h"
#include "engine/jni/JvmSanitizerOptions.h"

#include <malloc.h>

#include <cstdio>
#include <utility>

int main(int argc, char** argv)
{
    // Large blocks (decoded pictures, the GL driver's copies of textures) get pages of their own,
    // handed back when freed. By default glibc raises this threshold after the first such free,
    // and later pictures land in a heap whose freed middle it keeps.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "quillora: %s\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    HostScript script;
    if (!options.script.empty() && !script.load(options.script, &error)) {
        std::fprintf(stderr, "quillora: %s\n", error.c_str());
        return 2;
    }
    if (options.headless && options.frames == 0 && script.endFrame() == 0) {
        std::fprintf(stderr, "quillora: --headless needs --frames N or a script with an end line\n");
        return 2;
    }
    Host host(options, std::move(script));
    if (!host.open())
        return 1;
    GameHostEvents::startGame(host.getPixelWidth(), host.getPixelHeight());
    if (options.level > 0) {
        GameManager* game = GameManager::sharedInstance();
        if (options.level > game->getTotalLevelsCount()) {
            std::fprintf(stderr, "quillora: --level wants 1 to %d\n", game->getTotalLevelsCount());
            engine::Director::sharedDirector()->end();
            return 2;
        }
        game->startPlayClassicLevelFromLevelSelectScene(options.level - 1);
    } else if (options.endless) {
        GameManager::sharedInstance()->startPlayEndlessMode();
    }
    GameHostEvents events(options.testAds);
    int code = host.run(events);
    engine::Director::sharedDirector()->end();
    return code;
}
