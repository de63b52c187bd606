/*
 * Turns the bytes of a skeleton file into shared data and one atlas texture, and hands out
 * armatures that hold both. Parsing comes first; prepareArmatures may then upload the texture
 * early. Disposal is final, and a later parse throws.
 */
#include "platform/skeleton/SkeletonFactory.h"

#include "platform/displaylist/DisplayList.h"
#include "platform/skeleton/SkeletonFile.h"
#include "platform/skeleton/SkeletonFormatError.h"

namespace plat {

void SkeletonFactory::parse(const std::vector<uint8_t>& bytes)
{
    if (disposed_)
        throw SkeletonFormatError("cannot parse into a disposed skeleton factory");
    // Everything that can fail on bad bytes runs before the members are replaced.
    SkeletonFile::Contents contents = SkeletonFile::read(bytes);
    if (filter_)
        contents.atlas.applyFilter(*filter_);
    auto atlas = std::make_shared<DisplayTexture>(std::move(contents.atlas));
    data_ = std::make_shared<const SkeletonData>(std::move(contents.data));
    atlas_ = std::move(atlas);
}

void SkeletonFactory::prepareArmatures()
{
    DisplayList* list = DisplayList::current();
    if (atlas_ && list && !list->disposed())
        atlas_->gpuTexture(list->gpu());
}

std::shared_ptr<Armature> SkeletonFactory::buildArmature(std::string_view name) const
{
    if (!data_ || disposed_)
        return nullptr;
    // An empty name matches at the first index, which is the default armature.
    for (size_t i = 0; i < data_->armatures.size(); ++i)
        if (name.empty() || data_->armatures[i].name == name)
            return std::make_shared<Armature>(data_, int(i), atlas_);
    return nullptr;
}

std::vector<std::string> SkeletonFactory::armatureNames() const
{
    std::vector<std::string> names;
    if (data_)
        for (const SkeletonArmatureData& a : data_->armatures)
            names.push_back(a.name);
    return names;
}

void SkeletonFactory::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    // Built armatures share this texture, so dropping the pointer alone would not free it.
    if (atlas_)
        atlas_->dispose();
    atlas_.reset();
    data_.reset();
}

} // namespace plat
