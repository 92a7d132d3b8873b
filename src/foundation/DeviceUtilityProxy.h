#pragma once

// Device queries of the platform layer that have one fixed answer here.
class DeviceUtilityProxy {
public:
    // Only one kind of tablet had high-definition level-map art; no device here is one.
    static bool isHighDefinitionIPadDevice() { return false; }
};
