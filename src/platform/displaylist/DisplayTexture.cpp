#include "platform/displaylist/DisplayTexture.h"

#include "platform/displaylist/DisplayList.h"

namespace plat {

DisplayTexture::DisplayTexture(Bitmap bitmap)
    : bitmap_(std::move(bitmap)), width_(bitmap_.width()), height_(bitmap_.height())
{
}

DisplayTexture::~DisplayTexture()
{
    release();
}

void DisplayTexture::release()
{
    // A texture of an earlier generation died with its context.
    if (gpu_ && texture_ && gpu_->generation() == generation_)
        gpu_->deleteTexture(texture_);
    gpu_ = nullptr;
    texture_ = {};
}

GpuTexture DisplayTexture::gpuTexture(GpuContext& gpu)
{
    if (disposed_)
        return {};
    if (gpu_ == &gpu && texture_ && gpu.generation() == generation_)
        return texture_;
    release();
    if (bitmap_.empty())
        return {};
    texture_ = gpu.createTexture(width_, height_);
    const std::vector<uint8_t> premultiplied = bitmap_.premultiplied();
    gpu.uploadTexture(texture_, premultiplied.data(), width_, height_);
    gpu_ = &gpu;
    generation_ = gpu.generation();
    if (!DisplayList::handlesLostContext())
        bitmap_ = Bitmap();
    return texture_;
}

void DisplayTexture::dispose()
{
    release();
    bitmap_ = Bitmap();
    disposed_ = true;
}

} // namespace plat
