#include "src/router/AtlasPrefetch.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

#include <utility>
#include <vector>

AtlasPrefetch::~AtlasPrefetch() { clear(); }

void AtlasPrefetch::start(const std::string& key)
{
    if (pending_.count(key) != 0)
        return;
    std::vector<unsigned char> bytes = engine::FileUtils::sharedFileUtils()->getDataFromFile(key);
    if (bytes.empty())
        return; // the load on the main thread says why
    pending_[key] = std::async(std::launch::async, [bytes = std::move(bytes)]() {
        auto image = std::make_unique<engine::Image>();
        if (!image->initWithImageData(bytes.data(), bytes.size()))
            image.reset();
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

void AtlasPrefetch::clear()
{
    for (auto& entry : pending_)
        entry.second.wait();
    pending_.clear();
}
