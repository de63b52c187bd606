// Shared texture pages for the small pictures sprites load, so that sprites of different pictures
// draw from one texture and their quads batch. A page is cut into shelves (plat::AtlasShelves)
// of slots of a power-of-two size plus a one-texel border; a picture lies in a slot as it would
// in a texture of its own, and the border repeats the slot's edge, so linear sampling at the
// picture's edge reads what clamping to the edge of its own texture would.
#pragma once

#include "zokr/render/ZoTexture.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/gpu/AtlasShelves.h"
#include "platform/gpu/GpuContext.h"
#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zokr {

class ZoAtlasPage {
public:
    static constexpr unsigned SIZE = 1024;
    static constexpr unsigned BORDER = 1;

    explicit ZoAtlasPage(plat::GpuContext& gpu);
    ~ZoAtlasPage();
    ZoAtlasPage(const ZoAtlasPage&) = delete;
    ZoAtlasPage& operator=(const ZoAtlasPage&) = delete;

    plat::GpuTexture texture() const { return texture_; }
    // A free slot for a picture of this power-of-two size, or false when the page has none left.
    bool take(unsigned width, unsigned height, unsigned& x, unsigned& y);
    void release(unsigned x, unsigned y);
    // The picture (at most the slot's size) into the slot at x, y, on transparent black.
    void upload(unsigned x, unsigned y, unsigned width, unsigned height, const plat::Bitmap& picture);
    void join(ZoTexture* region) { regions_.push_back(region); }
    void leave(ZoTexture* region);
    // After a lost context: a new texture, with every picture that kept its bitmap put back.
    void restore();
    // The context it was made on is gone: nothing is deleted on the new one.
    void abandon() { texture_ = plat::GpuTexture{}; }
    size_t slotsInUse() const { return shelves_.slotsInUse(); }

private:
    plat::AtlasShelves shelves_{SIZE, BORDER};
    plat::GpuTexture texture_;
    uint32_t generation_ = 0;
    std::vector<ZoTexture*> regions_;
};

class ZoAtlas {
public:
    // Pictures of at most this power-of-two size on either side share pages; larger ones keep a
    // texture of their own.
    static constexpr unsigned LARGEST = 256;
    static inline bool enabled = true;

    static bool fits(const plat::Bitmap& picture);
    // A texture standing for the picture's slot on a page, with the picture in it.
    static std::shared_ptr<ZoTexture> place(const plat::Bitmap& picture, bool kept);
    static size_t pageCount() { return pages_.size(); }
    // A new GPU context: the pages died with the old one.
    static void reset();
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    static inline std::vector<std::shared_ptr<ZoAtlasPage>> pages_;
};

} // namespace zokr
