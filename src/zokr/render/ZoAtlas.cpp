/*
 * Packs small pictures into shared 1024-texel pages and hands each out as a texture that covers
 * only its slot. Placing rounds the picture up to a power-of-two slot, takes the first page with
 * room or opens a new one, then records the slot and uploads. Each page remembers the generation
 * of the context its texture came from, which decides whether the handle may still be deleted or
 * must be made anew.
 */
#include "zokr/render/ZoAtlas.h"

#include "zokr/Zo.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoCache.h"

#include <stdexcept>

namespace zokr {

ZoAtlasPage::ZoAtlasPage(plat::GpuContext& gpu)
    : texture_(gpu.createTexture(int(SIZE), int(SIZE)))
    , generation_(gpu.generation())
{
}

ZoAtlasPage::~ZoAtlasPage()
{
    // The handle is deleted only while the generation matches; on a later context the same number
    // could name another texture.
    plat::GpuContext* gpu = Zo::context();
    if (gpu && texture_ && gpu->generation() == generation_)
        gpu->deleteTexture(texture_);
}

bool ZoAtlasPage::take(unsigned width, unsigned height, unsigned& x, unsigned& y)
{
    return shelves_.take(width, height, x, y);
}

void ZoAtlasPage::release(unsigned x, unsigned y)
{
    shelves_.release(x, y);
}

void ZoAtlasPage::upload(unsigned x, unsigned y, unsigned width, unsigned height, const plat::Bitmap& picture)
{
    plat::GpuContext* gpu = Zo::context();
    if (!gpu)
        throw std::runtime_error("there is no GPU context");
    // Width and height are the slot's inner size; the border adds a texel on each side, so a 64 by
    // 32 slot sends 66 by 34 texels, placed from the slot's outer corner.
    const std::vector<uint8_t> slot = plat::AtlasShelves::bordered(picture, width, height, BORDER);
    gpu->uploadTextureRegion(
        texture_, int(x), int(y), slot.data(), int(width + 2 * BORDER), int(height + 2 * BORDER));
}

void ZoAtlasPage::restore()
{
    plat::GpuContext* gpu = Zo::context();
    if (!gpu || gpu->generation() == generation_ || !texture_)
        return;
    // The old handle died with the old context; the pictures come back one by one as their
    // textures are restored.
    texture_ = gpu->createTexture(int(SIZE), int(SIZE));
    generation_ = gpu->generation();
}

bool ZoAtlas::fits(const plat::Bitmap& picture)
{
    // The rounded size is what counts: 200 becomes 256 and fits, 257 becomes 512 and does not.
    return !picture.empty() && ZoCache::nextPowerOfTwo(uint32_t(picture.width())) <= LARGEST
        && ZoCache::nextPowerOfTwo(uint32_t(picture.height())) <= LARGEST;
}

std::shared_ptr<ZoTexture> ZoAtlas::place(const plat::Bitmap& picture, bool kept)
{
    if (!fits(picture))
        throw std::invalid_argument("The picture is too large for an atlas page");
    plat::GpuContext* gpu = Zo::context();
    if (!gpu)
        throw std::runtime_error("The GPU context does not exist yet");
    const unsigned width = ZoCache::nextPowerOfTwo(uint32_t(picture.width()));
    const unsigned height = ZoCache::nextPowerOfTwo(uint32_t(picture.height()));
    unsigned x = 0, y = 0;
    std::shared_ptr<ZoAtlasPage> page;
    for (const auto& candidate : pages_)
        if (candidate->take(width, height, x, y)) {
            page = candidate;
            break;
        }
    if (!page) {
        page = pages_.emplace_back(std::make_shared<ZoAtlasPage>(*gpu));
        // With its borders a slot is at most 258 texels a side, so an empty page has room.
        page->take(width, height, x, y);
    }
    auto made = std::make_shared<ZoTexture>(page->texture(), width, height, unsigned(picture.width()),
        unsigned(picture.height()));
    made->page = page;
    made->slotX = x;
    made->slotY = y;
    // Texture coordinates begin inside the border: a slot at x 0 starts at 1/1024, not at 0.
    made->u0 = double(x + ZoAtlasPage::BORDER) / ZoAtlasPage::SIZE;
    made->v0 = double(y + ZoAtlasPage::BORDER) / ZoAtlasPage::SIZE;
    made->sampledWidth = made->sampledHeight = ZoAtlasPage::SIZE;
    made->uploadFromBitmapData(picture, kept);
    return made;
}

void ZoAtlas::reset()
{
    // The handles are cleared before the list lets go, so a page's destructor has nothing to
    // delete even if the new context reports the same generation.
    for (const auto& page : pages_)
        page->abandon();
    pages_.clear();
}

void ZoAtlas::resetForTests()
{
    reset();
    enabled = true;
}

} // namespace zokr
