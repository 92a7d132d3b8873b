/*
 * Builds and adjusts nodes for the league screens on top of PlayNodes and the texture cache.
 * Profile pictures take the longest path: user id to cached file path, a trial decode, then a
 * sprite, with null returned at the first step that fails. Callers have to handle that null.
 */
#include "src/leagueui/LeagueNodes.h"

#include "src/gameui/PlayNodes.h"
#include "src/league/CachedImageManager.h"

#include "engine/label/LabelBMFont.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"

namespace {
constexpr char32_t kMissingGlyph = 0x25A1;
}

engine::LabelBMFont* LeagueNodes::nameLabel(const std::string& fontFile, float width)
{
    engine::LabelBMFont* label = PlayNodes::label("", fontFile);
    label->setOverflow(engine::LabelBMFont::Overflow::Cut);
    label->setReplacementCharacter(kMissingGlyph);
    // The width never drops below 1 point, so a zero or negative space left by a layout still
    // gives a valid cut width.
    label->setWidth(width > 1.0f ? width : 1.0f);
    return label;
}

engine::Sprite* LeagueNodes::pictureFromFile(const std::string& path)
{
    // The texture cache would stand a placeholder in for a file that does not decode.
    if (engine::TextureCache::sharedInstance().textureForKey(path) == nullptr) {
        // Decoded only as a test; a path already in the texture cache skips this cost.
        engine::Image image;
        if (!image.initWithImageFile(path))
            return nullptr;
    }
    engine::Sprite* picture = engine::Sprite::create(path);
    if (picture == nullptr || picture->getContentSize().width <= 0.0f)
        return nullptr;
    return picture;
}

engine::Sprite* LeagueNodes::cachedPicture(const std::string& facebookId)
{
    CachedImageManager* cache = CachedImageManager::sharedInstance();
    const std::string path = cache->getCachedImageFilePath(facebookId);
    if (path.empty())
        return nullptr;
    engine::Sprite* picture = pictureFromFile(path);
    // The bad file is dropped here, so later calls do not try to decode it again.
    if (picture == nullptr)
        cache->removeUndecodablePicture(facebookId);
    return picture;
}

void LeagueNodes::fitWidth(engine::Node* node, float width)
{
    const float own = node->getContentSize().width;
    // Content size ignores the current scale, so repeated calls do not add up: a node 200 wide
    // fitted to 50 gets 0.25 each time. A node without width gets scale 1, which avoids dividing
    // by zero.
    node->setScale(own > 0.0f ? width / own : 1.0f);
}

void LeagueNodes::showPressed(engine::Node* button, float normalScale, bool inside, float factor)
{
    button->setScale(inside ? normalScale * factor : normalScale);
}

engine::Sprite* LeagueNodes::largeFacebookButton(const char* iconFrame, const std::string& text, float scale)
{
    engine::Sprite* button = PlayNodes::sprite("FacebookLargeButton.png");
    button->setScale(scale);
    // The unscaled size is right here, because children are placed in the button's own space and
    // shrink with it.
    const engine::Size size = button->getContentSize();
    engine::Sprite* icon = PlayNodes::sprite(iconFrame);
    icon->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    button->addChild(icon);
    engine::LabelBMFont* label = PlayNodes::label(text, "PureWhiteFont.fnt");
    label->setScale(0.45f);
    label->setPosition(engine::Vec2(0.57f * size.width, 0.5f * size.height));
    button->addChild(label);
    return button;
}
