/*
 * Keeps one entry for each recorded frame and turns the list into a text report when asked.
 * record() stores a scene as an index into sceneNames_, so the report compares numbers instead of
 * strings. report() goes over the same frames for the whole run, then once for each scene, and
 * last in time order to find the scene changes. The peak memory figure is read separately by
 * peakResidentKiB() and handed in by the caller.
 */
#include "HostStats.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {
// A fade or the black hand-over between two scenes: its frames belong to the change. The
// interstitial's hand-over is not one: it stays for the ad, a scene of its own.
bool isPassage(const std::string& scene)
{
    return scene.rfind("Transition", 0) == 0 || scene == "GameTransitionScene";
}

struct Summary {
    double median = 0.0;
    double p99 = 0.0;
    double worst = 0.0;
    double drawCalls = 0.0;
};

// The times come in by value because sorting reorders them; report() still needs its frames in run
// order.
Summary summarize(std::vector<double> times, unsigned long long calls)
{
    Summary out;
    if (times.empty())
        return out;
    std::sort(times.begin(), times.end());
    // An even count takes the upper of the two middle values: of 4 times, index 2.
    out.median = times[times.size() / 2];
    // Up to 100 frames this is simply the largest time; with 200 frames it is index 198, the
    // second largest.
    out.p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    out.worst = times.back();
    out.drawCalls = static_cast<double>(calls) / static_cast<double>(times.size());
    return out;
}

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...)
{
    // vsnprintf cuts anything beyond 511 characters, so a line with a very long scene name would
    // lose its end.
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}
} // namespace

void HostStats::record(double seconds, unsigned drawCalls, const std::string& scene)
{
    // A linear search is enough for a handful of scenes. Names are only ever appended, so stored
    // indices stay valid and the report lists scenes in the order they first appeared.
    size_t index = 0;
    while (index < sceneNames_.size() && sceneNames_[index] != scene)
        ++index;
    if (index == sceneNames_.size())
        sceneNames_.push_back(scene);
    frames_.push_back({seconds, drawCalls, index});
}

std::string HostStats::report(double firstFrameSeconds, long peakResidentKiB) const
{
    if (frames_.empty())
        return std::string();
    std::string out = format("first frame drawn at %.0f ms after process start\n", firstFrameSeconds * 1000.0);
    std::vector<double> all;
    unsigned long long allCalls = 0;
    for (const Frame& f : frames_) {
        all.push_back(f.seconds);
        allCalls += f.drawCalls;
    }
    Summary whole = summarize(all, allCalls);
    out += format("frames %zu, median %.3f ms, p99 %.3f ms, worst %.3f ms, draw calls per frame %.1f\n", frames_.size(),
                  whole.median * 1000.0, whole.p99 * 1000.0, whole.worst * 1000.0, whole.drawCalls);
    for (size_t scene = 0; scene < sceneNames_.size(); ++scene) {
        std::vector<double> times;
        unsigned long long calls = 0;
        // A name enters sceneNames_ only together with a frame, so each scene finds at least one
        // time here.
        for (const Frame& f : frames_)
            if (f.scene == scene) {
                times.push_back(f.seconds);
                calls += f.drawCalls;
            }
        Summary s = summarize(times, calls);
        out += format("scene %s: frames %zu, median %.3f ms, worst %.3f ms, draw calls per frame %.1f\n",
                      sceneNames_[scene].c_str(), times.size(), s.median * 1000.0, s.worst * 1000.0, s.drawCalls);
    }
    // A change runs from the last frame of one scene through its passages to the first frame
    // of the next: the frame that builds the next scene and the one that first draws it.
    size_t from = 0;
    // Tells whether passage frames lie between `from` and the current frame. For scenes A A T T B,
    // with T a passage, `from` stops at 1 and frame 4 reports the worst of frames 1 to 4. A run
    // that ends inside a passage reports no change for it.
    bool passed = false;
    for (size_t i = 1; i < frames_.size(); ++i) {
        if (isPassage(sceneNames_[frames_[i].scene])) {
            passed = true;
            continue;
        }
        // A passage that leads back to the same scene counts as a change too, so A, passage, A is
        // reported as A -> A.
        if (passed || frames_[i].scene != frames_[from].scene) {
            double worst = 0.0;
            for (size_t k = from; k <= i; ++k)
                worst = std::max(worst, frames_[k].seconds);
            out += format("scene change %s -> %s at frame %zu: worst frame %.3f ms\n",
                          sceneNames_[frames_[from].scene].c_str(), sceneNames_[frames_[i].scene].c_str(), i,
                          worst * 1000.0);
        }
        from = i;
        passed = false;
    }
    if (peakResidentKiB > 0)
        out += format("peak resident memory %.1f MB\n", static_cast<double>(peakResidentKiB) / 1024.0);
    return out;
}

long HostStats::peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // strtol skips the blanks after the six characters of the label and stops at the unit. If the
    // file cannot be opened, getline fails at once and the answer is 0.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}
