#include "src/league/URLLoader.h"

#include "src/league/URLLoaderImpl.h"

namespace aux {

URLLoader* URLLoader::getInstance()
{
    static URLLoader* instance = [] {
        auto* loader = new URLLoaderImpl();
        loader->_startNetworkThread();
        return loader;
    }();
    return instance;
}

} // namespace aux
