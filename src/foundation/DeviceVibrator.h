#pragma once

// The device's vibrator. No device here vibrates, so the short buzz does nothing.
class DeviceVibrator {
public:
    static void vibrateShortly() {}
};
