// A picture the display list draws from (a skeleton atlas, a loaded image). It uploads itself to
// the GPU on first use and again after the context was lost, while it keeps its bitmap.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/gpu/GpuContext.h"

namespace plat {

class DisplayTexture {
public:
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
    // Frees the GPU texture and the bitmap.
    void dispose();
    bool disposed() const { return disposed_; }

private:
    void release();

    Bitmap bitmap_;
    int width_;
    int height_;
    GpuContext* gpu_ = nullptr;
    GpuTexture texture_;
    uint32_t generation_ = 0;
    bool disposed_ = false;
};

} // namespace plat
