#include "src/router/AtlasPrefetch.h"

#include "engine/base/ScopedTimer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

#include <malloc.h>

#include <chrono>
#include <utility>
#include <vector>

AtlasPrefetch::~AtlasPrefetch()
{
    clear();
}

void AtlasPrefetch::start(const std::string& key)
{
    if (pending_.count(key) != 0)
        return;
    std::vector<unsigned char> bytes = engine::FileUtils::sharedFileUtils()->getDataFromFile(key);
    if (bytes.empty())
        return; // the load on the main thread says why
    // One decode at a time, each after the one before: a decode passes through several copies
    // of the picture, and at once they would all count towards the peak.
    std::promise<void> done;
    std::shared_future<void> previous = std::move(last_);
    last_ = done.get_future().share();
    pending_[key] =
        std::async(std::launch::async, [bytes = std::move(bytes), key, previous, done = std::move(done)]() mutable {
            if (previous.valid())
                previous.wait();
            auto image = std::make_unique<engine::Image>();
            {
                engine::ScopedTimer timer("decode ahead of " + key);
                // Named after its file, the texture made from it keeps no copy of the pixels.
                if (!image->initWithImageData(bytes.data(), bytes.size(), key))
                    image.reset();
            }
            engine::Image::releaseThreadState();
            // The worker's heap would otherwise keep the copies' pages to the end of the process.
            malloc_trim(0);
            done.set_value();
            return image;
        });
}

std::unique_ptr<engine::Image> AtlasPrefetch::take(const std::string& key)
{
    auto found = pending_.find(key);
    if (found == pending_.end())
        return nullptr;
    std::unique_ptr<engine::Image> image = found->second.get();
    pending_.erase(found);
    return image;
}

bool AtlasPrefetch::isReady(const std::string& key) const
{
    auto found = pending_.find(key);
    return found != pending_.end() && found->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AtlasPrefetch::keepOnly(const std::set<std::string>& kept)
{
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (kept.count(it->first) != 0) {
            ++it;
            continue;
        }
        it->second.wait();
        it = pending_.erase(it);
    }
}

void AtlasPrefetch::clear()
{
    for (auto& entry : pending_)
        entry.second.wait();
    pending_.clear();
    last_ = std::shared_future<void>();
}
