#include "src/league/URLLoader.h"

#include "engine/base/SingletonSlot.h"
#include "src/league/URLLoaderImpl.h"

namespace aux {

URLLoader* URLLoader::getInstance()
{
    // Stopped before the managers whose replies its thread delivers.
    static engine::SingletonSlot<URLLoader> instance(engine::Singletons::Teardown::First);
    return instance.get([] {
        auto* loader = new URLLoaderImpl();
        loader->_startNetworkThread();
        return loader;
    });
}

} // namespace aux
