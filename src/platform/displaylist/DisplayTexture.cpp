/*
 * Keeps a picture's GPU copy in step with the context that asks for it. gpuTexture returns the
 * current copy or makes a new one, in a slot of a shared page for small pictures and in a separate
 * texture for larger ones. The page list is common to all pictures, and release gives back
 * whichever kind is held. Origin and sampled size can change with each upload, so they are read
 * after gpuTexture.
 */
#include "platform/displaylist/DisplayTexture.h"

#include "platform/displaylist/DisplayList.h"
#include "platform/gpu/AtlasShelves.h"

#include <algorithm>
#include <vector>

namespace plat {

struct DisplayTexture::Page {
    // None once forgotten: the slots still given back find nothing to delete.
    GpuContext* gpu;
    uint32_t generation;
    GpuTexture texture;
    AtlasShelves shelves{PAGE_SIZE, BORDER};
};

std::vector<std::shared_ptr<DisplayTexture::Page>>& DisplayTexture::pages()
{
    static std::vector<std::shared_ptr<Page>> all;
    return all;
}

namespace {

// Rounds a side up to a power of two, so 100 becomes 128 and 64 stays 64. Pictures of similar size
// then ask for equal slots and can share a shelf.
unsigned slotSize(int side)
{
    unsigned size = 1;
    while (size < unsigned(side))
        size <<= 1;
    return size;
}

} // namespace

// The size is kept apart from the bitmap, which may be dropped after the upload while width and
// height must still answer.
DisplayTexture::DisplayTexture(Bitmap bitmap)
    : bitmap_(std::move(bitmap)), width_(bitmap_.width()), height_(bitmap_.height()), sampledWidth_(width_),
      sampledHeight_(height_)
{
}

DisplayTexture::~DisplayTexture()
{
    release();
}

// Leaves the object as it was before its first upload, so it can be called repeatedly and
// gpuTexture can start afresh.
void DisplayTexture::release()
{
    if (page_) {
        Page& page = *page_;
        page.shelves.release(slotX_, slotY_);
        page_.reset();
        if (page.shelves.slotsInUse() == 0) {
            // An empty page goes; one of an earlier generation died with its context.
            if (page.gpu && page.gpu->generation() == page.generation)
                page.gpu->deleteTexture(page.texture);
            auto& all = pages();
            all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& p) { return p.get() == &page; }),
                      all.end());
        }
    } else if (gpu_ && texture_ && gpu_->generation() == generation_) {
        // A texture of an earlier generation died with its context.
        gpu_->deleteTexture(texture_);
    }
    gpu_ = nullptr;
    texture_ = {};
    originX_ = originY_ = 0;
    sampledWidth_ = width_;
    sampledHeight_ = height_;
}

GpuTexture DisplayTexture::gpuTexture(GpuContext& gpu)
{
    if (disposed_)
        return {};
    // All three must hold: after a context loss the handle is still set, and only the generation
    // shows that it is stale.
    if (gpu_ == &gpu && texture_ && gpu.generation() == generation_)
        return texture_;
    release();
    if (bitmap_.empty())
        return {};
    if (shared && width_ <= LARGEST && height_ <= LARGEST) {
        const unsigned w = slotSize(width_), h = slotSize(height_);
        for (const auto& page : pages())
            if (page->gpu == &gpu && page->generation == gpu.generation() && page->shelves.take(w, h, slotX_, slotY_)) {
                page_ = page;
                break;
            }
        if (!page_) {
            auto page = std::make_shared<Page>(Page{&gpu, gpu.generation(), gpu.createTexture(int(PAGE_SIZE), int(PAGE_SIZE))});
            // This cannot fail on a fresh page: the largest slot is 256 + 2 texels a side, well
            // within 1024.
            page->shelves.take(w, h, slotX_, slotY_);
            pages().push_back(page);
            page_ = page;
        }
        // The picture's own size with its border: sampling past its edge reads the edge.
        const std::vector<uint8_t> slot = AtlasShelves::bordered(bitmap_, unsigned(width_), unsigned(height_), BORDER);
        // Only the picture and its border are written, not the rounded slot: a 100 by 60 picture
        // uploads 102 by 62 texels into a slot of 130 by 66.
        gpu.uploadTextureRegion(page_->texture, int(slotX_), int(slotY_), slot.data(), width_ + 2 * int(BORDER),
                                height_ + 2 * int(BORDER));
        texture_ = page_->texture;
        // The slot's corner belongs to the border, so the picture itself starts one border further
        // in.
        originX_ = int(slotX_ + BORDER);
        originY_ = int(slotY_ + BORDER);
        sampledWidth_ = sampledHeight_ = int(PAGE_SIZE);
    } else {
        texture_ = gpu.createTexture(width_, height_);
        const std::vector<uint8_t> premultiplied = bitmap_.premultiplied();
        gpu.uploadTexture(texture_, premultiplied.data(), width_, height_);
    }
    gpu_ = &gpu;
    generation_ = gpu.generation();
    // Without the bitmap a later context loss cannot be repaired; gpuTexture then finds it empty
    // and returns an empty handle.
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

size_t DisplayTexture::pageCount()
{
    return pages().size();
}

void DisplayTexture::resetForTests()
{
    for (const auto& page : pages())
        page->gpu = nullptr;
    pages().clear();
    shared = true;
}

} // namespace plat
