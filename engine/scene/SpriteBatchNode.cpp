/*
 * Gathers sprites under one node and keeps each child's back pointer to the batch in step with its
 * membership. Numbered and named adds go through link, which refuses anything but a sprite, and
 * the removal paths and the destructor clear the pointer again. That refusal is what lets
 * removeChild cast without a check. The batch holds its own reference on the texture when texture
 * support is compiled in.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#if __has_include("engine/renderer/Texture2D.h") && __has_include("engine/renderer/TextureCache.h")
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#define ENG_BATCH_HAS_TEXTURES 1
#endif

namespace eng {

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, int capacity) {
    auto* b = new SpriteBatchNode();
    if (b->initWithFile(filename, capacity)) {
        b->autorelease();
        return b;
    }
    // Nothing has been handed to the autorelease pool yet, so the failed batch is deleted
    // directly.
    delete b;
    return nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    auto* b = new SpriteBatchNode();
    if (b->initWithTexture(texture, capacity)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

SpriteBatchNode::~SpriteBatchNode() {
    // A sprite retained elsewhere can outlive the batch, and its pointer would then dangle.
    for (Node* c : children_)
        if (auto* s = dynamic_cast<Sprite*>(c)) s->setBatchNode(nullptr);
#ifdef ENG_BATCH_HAS_TEXTURES
    safeRelease(texture_);
#endif
}

bool SpriteBatchNode::init() {
    return true;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    (void)capacity;
    setTexture(texture);
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& filename, int capacity) {
#ifdef ENG_BATCH_HAS_TEXTURES
    Texture2D* tex = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!tex) {
        ENG_LOGE("SpriteBatchNode: cannot load '%s'", filename.c_str());
        return false;
    }
    return initWithTexture(tex, capacity);
#else
    (void)capacity;
    ENG_LOGE("SpriteBatchNode: no texture support for '%s'", filename.c_str());
    return false;
#endif
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
#ifdef ENG_BATCH_HAS_TEXTURES
    // Retaining first means that giving up the old texture cannot destroy the new one.
    safeRetain(texture);
    safeRelease(texture_);
#endif
    texture_ = texture;
}

// Only sprites of the batch's texture can be batched; the game mixes frames of one sheet.
bool SpriteBatchNode::link(Node* child) {
    // The cast also turns away null, so the callers never pass null on to Node.
    auto* s = dynamic_cast<Sprite*>(child);
    if (!s) {
        ENG_LOGE("SpriteBatchNode: only sprites can be added");
        return false;
    }
    // A mismatch is only warned about and the sprite is still linked; a batch or sprite without a
    // texture is not compared.
    if (!otherTextureTold_ && texture_ && s->getTexture() && s->getTexture() != texture_) {
        otherTextureTold_ = true;
        ENG_LOGW("SpriteBatchNode: sprite of another texture added");
    }
    s->setBatchNode(this);
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (!link(child)) return;
    Node::addChild(child, localZOrder, tag);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!link(child)) return;
    Node::addChild(child, localZOrder, name);
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    // Only sprites get in (see link); a bomb removes thousands, so no run-time cast.
    if (!child || child->getParent() != this) return;
    static_cast<Sprite*>(child)->setBatchNode(nullptr);
    detachChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    // The links are cut while children_ still lists the sprites, before the base class removes
    // them.
    for (Node* c : children_)
        if (auto* s = dynamic_cast<Sprite*>(c)) s->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

}  // namespace eng
