/*
 * Builds particle systems from emitter files, parsing a file when the dictionary cache has no
 * entry for its path. createWithBatchNode first goes through create, which loads the emitter, and
 * then adds the batch node's texture and a reference to the node, which the destructor gives back.
 */
#include "src/widgets/ParticleSystemEx.h"

#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "src/widgets/DictionaryCache.h"

ParticleSystemEx* ParticleSystemEx::create(const std::string& plistFile, engine::SpriteBatchNode* batchNode,
                                           const std::string& frameName)
{
    (void)batchNode;
    (void)frameName;
    return engine::createAutoreleasedWith<ParticleSystemEx>(
        [&](ParticleSystemEx* system) { return system->initWithCachedFile(plistFile); });
}

ParticleSystemEx* ParticleSystemEx::createWithBatchNode(const std::string& plistFile,
                                                        engine::SpriteBatchNode* batchNode,
                                                        const std::string& frameName)
{
    ParticleSystemEx* system = create(plistFile, batchNode, frameName);
    if (!system || !batchNode)
        return system;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedInstance().spriteFrameByName(frameName);
    // An unknown frame name leaves the system's texture as create set it; the batch node is kept
    // either way.
    if (frame)
        system->setTextureWithRect(batchNode->getTexture(), frame->getRect());
    batchNode->retain();
    system->batchNode_ = batchNode;
    return system;
}

ParticleSystemEx::~ParticleSystemEx()
{
    if (batchNode_)
        batchNode_->release();
}

bool ParticleSystemEx::initWithCachedFile(const std::string& plistFile)
{
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(plistFile);
    const engine::PlistValue* dictionary = DictionaryCache::getDictionary(path);
    if (!dictionary) {
        DictionaryCache::addDictionary(engine::PlistValue::parse(files->getStringFromFile(path)), path);
        // Looked up again so that the pointer refers to the cache's entry and not to the parsed
        // temporary.
        dictionary = DictionaryCache::getDictionary(path);
    }
    // The directory keeps its slash: "fx/star.plist" gives "fx/", a bare file name gives an empty
    // string.
    const size_t slash = path.find_last_of('/');
    return initWithDictionary(*dictionary, slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
}
