#pragma once

namespace aux {

// What a synchronous request gives back: exactly `dataLength` bytes, owned by the caller.
struct ResponseData {
    char* data = nullptr;
    int dataLength = 0;
};

} // namespace aux
