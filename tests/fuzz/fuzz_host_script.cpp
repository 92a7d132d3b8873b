// Arbitrary bytes as a host input script.
#include "host/HostScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HostScript script;
    std::string error;
    // A refused script must give a reason and leave no events behind; an accepted one goes
    // straight to the order check.
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), &error) &&
        (error.empty() || !script.events().empty())) {
        std::abort();
    }
    // Starting at 0 also rejects a negative first frame. Equal frames are allowed: 3, 3, 5 passes,
    // 5, 3 aborts.
    int previous = 0;
    for (const HostScript::Event& event : script.events()) {
        if (event.frame < previous) {
            std::abort();
        }
        previous = event.frame;
    }
    return 0;
}
