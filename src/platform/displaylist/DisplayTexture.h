// A picture the display list draws from (a skeleton atlas, a loaded image). It uploads itself to
// the GPU on first use and again after the context was lost, while it keeps its bitmap. Pictures
// of at most 256 texels a side lie in slots of shared pages (see AtlasShelves), so that images of
// different pictures draw from one texture and batch; a larger one has a texture of its own.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/gpu/GpuContext.h"
#include "platform/process/ProcessReset.h"

#include <memory>
#include <vector>

namespace plat {

class DisplayTexture {
public:
    static constexpr int LARGEST = 256;
    static constexpr unsigned PAGE_SIZE = 1024;
    static constexpr unsigned BORDER = 1;
    // Off, every picture uploads into a texture of its own; the tests compare the two ways.
    static inline bool shared = true;

    // bitmap has straight alpha; it is premultiplied when uploaded.
    explicit DisplayTexture(Bitmap bitmap);
    ~DisplayTexture();
    DisplayTexture(const DisplayTexture&) = delete;
    DisplayTexture& operator=(const DisplayTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Empty once uploaded when lost contexts are not handled (see DisplayList), and after dispose.
    const Bitmap& bitmap() const { return bitmap_; }

    // The texture on gpu, uploading it when this context generation does not have it yet; an
    // empty handle when it cannot be had (disposed, or lost without a bitmap to upload again).
    GpuTexture gpuTexture(GpuContext& gpu);
    // Where the picture's top-left texel lies in the texture gpuTexture gave, and the size that
    // texture coordinates count in: 0, 0 and the picture's own size in a texture of its own.
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    int sampledWidth() const { return sampledWidth_; }
    int sampledHeight() const { return sampledHeight_; }
    bool onPage() const { return page_ != nullptr; }
    // Frees the GPU texture (or slot) and the bitmap.
    void dispose();
    bool disposed() const { return disposed_; }

    // The shared pages in use, of every context.
    static size_t pageCount();
    // The pages are forgotten, not deleted: their context may be gone.
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};

private:
    struct Page;
    static std::vector<std::shared_ptr<Page>>& pages();
    void release();

    Bitmap bitmap_;
    int width_;
    int height_;
    GpuContext* gpu_ = nullptr;
    GpuTexture texture_;
    uint32_t generation_ = 0;
    std::shared_ptr<Page> page_;
    unsigned slotX_ = 0, slotY_ = 0;
    int originX_ = 0, originY_ = 0;
    int sampledWidth_, sampledHeight_;
    bool disposed_ = false;
};

} // namespace plat
