#pragma once

#include "engine/particles/ParticleSystem.h"

#include <string>

namespace engine {
class SpriteBatchNode;
}

// A particle system whose emitter files are parsed once per run (through DictionaryCache), and
// that may draw with a batch node's texture limited to one of its sprite frames.
class ParticleSystemEx : public engine::ParticleSystem {
public:
    // Null when the file is no emitter description.
    static ParticleSystemEx* create(const std::string& plistFile, engine::SpriteBatchNode* batchNode,
                                    const std::string& frameName);
    static ParticleSystemEx* createWithBatchNode(const std::string& plistFile, engine::SpriteBatchNode* batchNode,
                                                 const std::string& frameName);
    ~ParticleSystemEx() override;

    engine::SpriteBatchNode* getBatchNode() const { return batchNode_; }

private:
    bool initWithCachedFile(const std::string& plistFile);

    engine::SpriteBatchNode* batchNode_ = nullptr;
};
