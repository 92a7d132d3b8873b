#pragma once

// Covers a ball is handed out with; shutterOpened counts only together with shutter.
struct BallCoverInfo {
    bool oneLayerChocolate = false;
    bool twoLayerChocolate = false;
    bool expandChocolate = false;
    bool colorSwitchRing = false;
    bool shutter = false;
    bool shutterOpened = true;
};
