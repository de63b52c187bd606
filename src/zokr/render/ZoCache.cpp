/*
 * Builds shared GPU objects on first request and hands the same ones out afterwards. Small
 * pictures are routed to the atlas, while other images get a texture of their own through upload.
 * When a context is created, reset empties the program and buffer maps. Cached textures are
 * dropped too, unless a lost context came back; then they are told to reset themselves, so that
 * their holders keep the same objects.
 */
#include "zokr/render/ZoCache.h"

#include "zokr/Zo.h"
#include "zokr/render/ZoAtlas.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/util/ZoNumber.h"

#include <stdexcept>

namespace zokr {

namespace {

plat::GpuContext& gpu()
{
    plat::GpuContext* context = Zo::context();
    if (!context)
        throw std::runtime_error("The GPU context does not exist yet");
    return *context;
}

} // namespace

void ZoCache::reset(bool lostContext)
{
    // Programs and quads are built again on demand; the old handles died with the old context.
    ZoBatch::reset();
    shaders_.clear();
    quads_.clear();
    spriteIndices_ = plat::GpuBuffer{};
    if (!lostContext) {
        textures_.clear();
        pictures_.clear();
        ZoAtlas::reset();
        return;
    }
    for (auto* cached : {&textures_, &pictures_})
        for (auto& [image, entry] : *cached)
            entry.second->resetOnLostContext();
}

std::shared_ptr<ZoShader> ZoCache::shader(const std::string& key, const std::string& vertexSource,
    const std::string& fragmentSource, unsigned rowSize, plat::TextureFilter filter)
{
    if (auto it = shaders_.find(key); it != shaders_.end())
        return it->second;
    // Refused only after the lookup, which is enough because such a key is never stored.
    if (key.empty() || key == "null")
        throw std::invalid_argument("");
    auto made = std::make_shared<ZoShader>(vertexSource, fragmentSource, rowSize, filter);
    made->key = key;
    shaders_.emplace(key, made);
    return made;
}

plat::GpuBuffer ZoCache::vertexBuffer(unsigned width, unsigned height, double uvWidth, double uvHeight)
{
    // All four numbers are in the key, so frames of one size with different texture extents get
    // separate buffers.
    const std::string key = std::to_string(width) + "_" + std::to_string(height) + "_" + ZoNumber::toText(uvWidth) + "_"
        + ZoNumber::toText(uvHeight);
    if (auto it = quads_.find(key); it != quads_.end())
        return it->second;
    const float w = float(width), h = float(height), u = float(uvWidth), v = float(uvHeight);
    // For 64 by 32 with extents 0.5 and 1, the last corner is 64, 32, 0.5, 1.
    const float corners[] = {0, 0, 0, 0, w, 0, u, 0, 0, h, 0, v, w, h, u, v};
    const plat::GpuBuffer buffer = gpu().createVertexBuffer(corners);
    quads_.emplace(key, buffer);
    return buffer;
}

std::shared_ptr<ZoTexture> ZoCache::texture(const std::shared_ptr<const ZoEmbeddedImage>& image, bool kept)
{
    if (!image)
        throw std::invalid_argument("Cannot create a texture from a null resource");
    if (auto it = textures_.find(image.get()); it != textures_.end())
        return it->second.second;
    std::shared_ptr<ZoTexture> made = upload(image->bitmap, kept, true);
    // The entry holds the image as well, so the address used as the key cannot be reused by
    // another image while the entry exists. A later request returns this texture whatever it
    // passes for kept.
    textures_.emplace(image.get(), std::make_pair(image, made));
    return made;
}

std::shared_ptr<ZoTexture> ZoCache::picture(const std::shared_ptr<const ZoEmbeddedImage>& image, bool kept)
{
    if (!image)
        throw std::invalid_argument("Cannot create a texture from a null resource");
    // An empty picture does not fit either, so it ends up in upload, which throws for it.
    if (!ZoAtlas::enabled || !ZoAtlas::fits(image->bitmap))
        return texture(image, kept);
    if (auto it = pictures_.find(image.get()); it != pictures_.end())
        return it->second.second;
    std::shared_ptr<ZoTexture> made = ZoAtlas::place(image->bitmap, kept);
    made->usingCache = true;
    pictures_.emplace(image.get(), std::make_pair(image, made));
    return made;
}

std::shared_ptr<ZoTexture> ZoCache::texture(const plat::Bitmap& bitmap, bool kept)
{
    return upload(bitmap, kept, false);
}

std::shared_ptr<ZoTexture> ZoCache::upload(const plat::Bitmap& bitmap, bool kept, bool usingCache)
{
    if (bitmap.empty())
        throw std::invalid_argument("Cannot create a texture from an empty bitmap");
    const uint32_t width = nextPowerOfTwo(uint32_t(bitmap.width()));
    const uint32_t height = nextPowerOfTwo(uint32_t(bitmap.height()));
    auto made = std::make_shared<ZoTexture>(gpu().createTexture(int(width), int(height)), width, height,
        unsigned(bitmap.width()), unsigned(bitmap.height()));
    made->usingCache = usingCache;
    made->uploadFromBitmapData(bitmap, kept);
    return made;
}

uint32_t ZoCache::nextPowerOfTwo(uint32_t n)
{
    // Subtracting first keeps exact powers: 256 becomes 255 and returns to 256, while 200 becomes
    // 199, fills to 255 and gives 256. Zero wraps round and comes back as 0, so callers turn empty
    // bitmaps away first.
    n -= 1;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return n + 1;
}

plat::GpuBuffer ZoCache::spriteIndexBuffer()
{
    // The empty handle left by a reset makes the next request build the buffer on the current
    // context.
    if (!spriteIndices_) {
        const uint16_t indices[] = {0, 1, 2, 1, 2, 3};
        spriteIndices_ = gpu().createIndexBuffer(indices);
    }
    return spriteIndices_;
}

void ZoCache::resetForTests()
{
    ZoBatch::resetForTests();
    ZoAtlas::resetForTests();
    shaders_.clear();
    quads_.clear();
    textures_.clear();
    pictures_.clear();
    spriteIndices_ = plat::GpuBuffer{};
}

} // namespace zokr
