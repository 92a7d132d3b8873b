// Arbitrary bytes as one level record, read as the game reads it; a record the loader calls
// playable is built on a fresh plate, which must then hold at least one ball.
#include "src/foundation/DeferredCallQueue.h"
#include "src/playfield/BallsPool.h"
#include "src/playfield/LevelLoader.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Node.h"
#include "engine/platform/Random.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A room placed as the play scene places it; the pool outlives the room, as the director's does.
struct Field {
    Field() : node(new engine::Node())
    {
        room.setPlayFieldNode(node);
        room.setBallsPool(&pool);
        room.setDeferredCallQueue(&queue);
        room.putIntoScene(720.0f);
        room.setRoomBottomCenter(engine::Vec2(360.0f, 0.0f));
    }
    ~Field() { node->release(); }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    engine::Node* node;
    DeferredCallQueue queue;
    BallsPool pool{&room};
    VortelGameRoom room;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LevelLoader loader;
    if (!loader.parseData(std::string(reinterpret_cast<const char*>(data), size)) || !loader.isPlayable()) {
        return 0;
    }
    engine::Random::setSystemRandomSource(engine::Random::seeded(7));
    {
        Field field;
        field.room.loadDataFromLoader(loader);
        if (field.room.getPlate()->getBallsCount() == 0) {
            std::fprintf(stderr, "a level the loader calls playable puts no ball on the plate\n");
            std::abort();
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
