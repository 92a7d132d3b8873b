#pragma once

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {
class Image;
}

// Decodes the next scene's atlas images and pictures on a worker while a fade runs, so the
// frames of the hand-over only have to upload them. The file is read on the calling thread; only
// the decoding (which touches nothing shared) runs on the worker.
class AtlasPrefetch {
public:
    AtlasPrefetch() = default;
    AtlasPrefetch(const AtlasPrefetch&) = delete;
    AtlasPrefetch& operator=(const AtlasPrefetch&) = delete;
    ~AtlasPrefetch();

    // Starts decoding the image file `key` unless it already is being decoded.
    void start(const std::string& key);
    // The decoded image of `key`, waiting for its worker; null when `key` was not started or
    // does not decode. The entry is gone afterwards.
    std::unique_ptr<engine::Image> take(const std::string& key);
    // Drops every decode not taken (waiting for the workers still running).
    void clear();
    // Drops the decodes of keys not in `kept`, as clear() does.
    void keepOnly(const std::set<std::string>& kept);
    bool isPending(const std::string& key) const { return pending_.count(key) != 0; }
    // Whether take(key) would not wait: its decode has finished.
    bool isReady(const std::string& key) const;

private:
    std::map<std::string, std::future<std::unique_ptr<engine::Image>>> pending_;
    std::shared_future<void> last_; // ready when the latest decode started has finished
};
