/*
 * Gives each test a fresh asset directory with a font and its page, reached through the shared
 * search path, and clears the shared caches afterwards so that no parse or texture passes to the
 * next test.
 */
#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/label/BMFontCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "support/TemporaryDirectory.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <string>

// The test font "test.fnt" with its page, in a fresh asset directory.
class FontFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::sharedFileUtils()->setSearchPaths({assets_.path()});
        writeFile("test.fnt", test_font::kFnt);
        ASSERT_TRUE(test_font::writePage(assets_.path() + "test_0.png"));
    }
    void TearDown() override
    {
        // Drained before the caches are emptied, so autoreleased labels drop their references
        // first.
        pool_.drain();
        engine::BMFontCache::sharedInstance().removeAll();
        engine::TextureCache::sharedInstance().removeAllTextures();
    }
    void writeFile(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(engine::FileUtils::sharedFileUtils()->writeStringToFile(text, assets_.path() + name));
    }

    TemporaryDirectory assets_;
    engine::AutoreleasePool pool_;
};
