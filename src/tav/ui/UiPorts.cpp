#include "tav/ui/UiPorts.h"

#include "tav/common/PictureNameTag.h"

#include "platform/bitmap/PngCodec.h"
#include "platform/store/PackagedFiles.h"

#include <iostream>

namespace tav {

namespace {

// Makes missing texts visible: the key "ok" comes back as "?ok", while a plain phrase comes back
// unchanged.
class NoTexts : public UiTexts {
public:
    std::string getUIText(const std::string& key) const override { return "?" + key; }
    std::string getTextPlain(const std::string& phrase) const override { return phrase; }
    std::string language() const override { return "ja"; }
    bool needsSystemFont() const override { return true; }
    std::optional<std::vector<int32_t>> getUIVoice(const std::string&) const override { return std::nullopt; }
};


} // namespace

std::optional<plat::Bitmap> PackagedUiAssets::readBuiltIn(const std::string& name)
{
    return UiPorts::readPackagedBuiltIn(name);
}

// The name "mat_notice" leads to "rsrc/embedded/image/mat_notice.png". A missing file gives none
// silently; one that throws while being read, decoded or tagged is also logged. Callers see the
// same empty result for both.
std::optional<plat::Bitmap> UiPorts::readPackagedBuiltIn(const std::string& name)
{
    const std::string path = builtInPath(name);
    if (!plat::PackagedFiles::exists(path))
        return std::nullopt;
    try {
        plat::Bitmap picture = plat::PngCodec::decode(plat::PackagedFiles::read(path));
        PictureNameTag::apply(picture, path);
        return picture;
    } catch (const std::exception& e) {
        std::cerr << "built-in picture cannot be read: " << path << ": " << e.what() << "\n";
        return std::nullopt;
    }
}

const UiTexts& UiPorts::textSource()
{
    static const NoTexts none;
    if (texts)
        return *texts;
    return none;
}

// The reference belongs to the slot's current object, so do not hold it across a replacement.
UiAssets& UiPorts::assetSource()
{
    static PackagedUiAssets packaged;
    if (assets)
        return *assets;
    return packaged;
}

} // namespace tav
