#pragma once

#include <string>
#include <vector>

// The --stats figures of a run: every frame's time, draw calls and the class of the scene it
// drew, summed up at the end overall, per scene and per scene change.
class HostStats {
public:
    void record(double seconds, unsigned drawCalls, const std::string& scene);
    // firstFrameSeconds: since process start (negative: unknown); peakResidentKiB: 0 = unknown.
    std::string report(double firstFrameSeconds, long peakResidentKiB) const;

    // The process's peak resident set (VmHWM) in KiB; 0 when /proc cannot say.
    static long peakResidentKiB();

private:
    struct Frame {
        double seconds;
        unsigned drawCalls;
        size_t scene; // into sceneNames_
    };
    std::vector<Frame> frames_;
    std::vector<std::string> sceneNames_;
};
