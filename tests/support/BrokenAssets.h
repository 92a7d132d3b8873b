#pragma once

#include "engine/platform/FileUtils.h"
#include "src/foundation/ScreenAdapter.h"
#include "support/TemporaryDirectory.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Copies of generated assets, cut short, in a folder searched before the generated assets;
// the search paths go back to what they were when this goes.
class BrokenAssets {
public:
    BrokenAssets() : saved_(engine::FileUtils::sharedFileUtils()->getSearchPaths()) {}
    ~BrokenAssets() { searchIn(saved_); }
    BrokenAssets(const BrokenAssets&) = delete;
    BrokenAssets& operator=(const BrokenAssets&) = delete;

    // Keeps the first `keep` (0 to 1) of the asset's bytes; false when there is no such asset.
    bool cut(const std::string& name, double keep)
    {
        std::ifstream in(generated() + name, std::ios::binary);
        const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (whole.empty())
            return false;
        std::ofstream(folder_.path() + name, std::ios::binary)
            << whole.substr(0, static_cast<size_t>(static_cast<double>(whole.size()) * keep));
        searchIn({folder_.path(), generated()});
        return true;
    }
    void restore(const std::string& name) { std::remove((folder_.path() + name).c_str()); }

    // How often `part` occurs in `text`.
    static int count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

private:
    static std::string generated() { return std::string(QUILLORA_ASSET_DIR) + "/"; }
    static void searchIn(const std::vector<std::string>& paths)
    {
        engine::FileUtils::sharedFileUtils()->setSearchPaths(paths);
        // Paths already found point into the other folder.
        ScreenAdapter::sharedInstance()->forgetFilePaths();
    }

    std::vector<std::string> saved_;
    TemporaryDirectory folder_;
};
