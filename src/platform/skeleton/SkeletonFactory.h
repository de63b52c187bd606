// Builds armatures from one skeleton file. The file is read once; every armature built shares its
// data and its atlas texture.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/BitmapFilter.h"
#include "platform/displaylist/DisplayTexture.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/SkeletonData.h"

#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class SkeletonFactory {
public:
    SkeletonFactory() = default;

    // A filter run over the atlas picture before it becomes a texture (the colour matrix of enemy
    // robos); set before parse.
    void setTextureFilter(std::optional<BitmapFilter> filter) { filter_ = std::move(filter); }
    // Reads the file; fails with SkeletonFormatError naming what is wrong, leaving the factory
    // unparsed.
    void parse(const std::vector<uint8_t>& bytes);
    bool parsed() const { return data_ != nullptr; }
    // Makes the atlas texture now, on the running display list's context, so that the first frame
    // of a built armature does not stall; nothing without a running list.
    void prepareArmatures();

    // The armature of that name, or the file's first (default) armature for an empty name; nullptr
    // when there is no such armature, before parse and after dispose.
    std::shared_ptr<Armature> buildArmature(std::string_view name = {}) const;
    std::vector<std::string> armatureNames() const;
    const std::shared_ptr<DisplayTexture>& atlas() const { return atlas_; }

    // Frees the atlas texture and the data; armatures built before draw nothing afterwards.
    void dispose();
    bool disposed() const { return disposed_; }

private:
    std::optional<BitmapFilter> filter_;
    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<DisplayTexture> atlas_;
    bool disposed_ = false;
};

} // namespace plat
