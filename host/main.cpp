#include "GameHostEvents.h"
#include "Host.h"
#include "HostOptions.h"

#include "src/app/GameManager.h"

#include "engine/base/Director.h"
#include "engine/jni/JvmSanitizerOptions.h"

#include <cstdio>

int main(int argc, char** argv)
{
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
    Host host(options);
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
    }
    GameHostEvents events;
    int code = host.run(events);
    engine::Director::sharedDirector()->end();
    return code;
}
