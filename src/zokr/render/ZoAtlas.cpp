#include "zokr/render/ZoAtlas.h"

#include "zokr/Zo.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoCache.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zokr {

ZoAtlasPage::ZoAtlasPage(plat::GpuContext& gpu)
    : texture_(gpu.createTexture(int(SIZE), int(SIZE)))
    , generation_(gpu.generation())
{
}

ZoAtlasPage::~ZoAtlasPage()
{
    plat::GpuContext* gpu = Zo::context();
    if (gpu && texture_ && gpu->generation() == generation_)
        gpu->deleteTexture(texture_);
}

bool ZoAtlasPage::take(unsigned width, unsigned height, unsigned& x, unsigned& y)
{
    const unsigned slotWidth = width + 2 * BORDER, slotHeight = height + 2 * BORDER;
    for (Shelf& shelf : shelves_) {
        if (shelf.width != width || shelf.height != height)
            continue;
        const auto free = std::find(shelf.used.begin(), shelf.used.end(), false);
        if (free == shelf.used.end())
            continue;
        *free = true;
        x = unsigned(free - shelf.used.begin()) * slotWidth;
        y = shelf.y;
        return true;
    }
    if (nextShelf_ + slotHeight > SIZE || slotWidth > SIZE)
        return false;
    Shelf& shelf = shelves_.emplace_back(Shelf{width, height, nextShelf_, std::vector<bool>(SIZE / slotWidth, false)});
    nextShelf_ += slotHeight;
    shelf.used[0] = true;
    x = 0;
    y = shelf.y;
    return true;
}

void ZoAtlasPage::release(unsigned x, unsigned y)
{
    for (Shelf& shelf : shelves_) {
        if (shelf.y != y)
            continue;
        const size_t slot = x / (shelf.width + 2 * BORDER);
        if (slot < shelf.used.size())
            shelf.used[slot] = false;
        return;
    }
}

size_t ZoAtlasPage::slotsInUse() const
{
    size_t used = 0;
    for (const Shelf& shelf : shelves_)
        used += size_t(std::count(shelf.used.begin(), shelf.used.end(), true));
    return used;
}

void ZoAtlasPage::upload(unsigned x, unsigned y, unsigned width, unsigned height, const plat::Bitmap& picture)
{
    plat::GpuContext* gpu = Zo::context();
    if (!gpu)
        throw std::runtime_error("there is no GPU context");
    const int w = int(width), h = int(height), b = int(BORDER);
    plat::Bitmap slot(w + 2 * b, h + 2 * b);
    slot.copyPixels(picture, picture.rect(), b, b);
    // The border repeats the edge next to it, corners included.
    for (int row = b; row < b + h; ++row) {
        uint8_t* line = slot.row(row);
        for (int k = 0; k < b; ++k) {
            std::memcpy(line + size_t(k) * 4, line + size_t(b) * 4, 4);
            std::memcpy(line + size_t(b + w + k) * 4, line + size_t(b + w - 1) * 4, 4);
        }
    }
    const size_t rowBytes = size_t(w + 2 * b) * 4;
    for (int k = 0; k < b; ++k) {
        std::memcpy(slot.row(k), slot.row(b), rowBytes);
        std::memcpy(slot.row(b + h + k), slot.row(b + h - 1), rowBytes);
    }
    gpu->uploadTextureRegion(texture_, int(x), int(y), slot.premultiplied().data(), slot.width(), slot.height());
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
        page->take(width, height, x, y);
    }
    auto made = std::make_shared<ZoTexture>(page->texture(), width, height, unsigned(picture.width()),
        unsigned(picture.height()));
    made->page = page;
    made->slotX = x;
    made->slotY = y;
    made->u0 = double(x + ZoAtlasPage::BORDER) / ZoAtlasPage::SIZE;
    made->v0 = double(y + ZoAtlasPage::BORDER) / ZoAtlasPage::SIZE;
    made->sampledWidth = made->sampledHeight = ZoAtlasPage::SIZE;
    made->uploadFromBitmapData(picture, kept);
    return made;
}

void ZoAtlas::reset()
{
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
