#pragma once

namespace engine {

// Facts of the display device. Points equal pixels on the desktop, so the dots per inch only
// scale touch thresholds that are given in inches; 160 (one point per 1/160 inch) unless the
// host reports the display's own.
class Device {
public:
    static int getDPI();
    static void setDPI(int dpi);
};

} // namespace engine
