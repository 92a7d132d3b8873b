#pragma once

#include "src/league/URLRequest.h"

namespace aux {

// Heap order of the loader's queue: the request with the smaller priority on top.
struct URLRequestComparator {
    bool operator()(const URLRequest* a, const URLRequest* b) const { return a->priority() > b->priority(); }
};

} // namespace aux
