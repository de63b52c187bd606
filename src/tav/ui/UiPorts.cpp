#include "tav/ui/UiPorts.h"

#include "platform/bitmap/PngCodec.h"

#include <filesystem>
#include <iostream>

namespace tav {

namespace {

class NoTexts : public UiTexts {
public:
    std::string getUIText(const std::string& key) const override { return "?" + key; }
    std::string getTextPlain(const std::string& phrase) const override { return phrase; }
    std::string language() const override { return "ja"; }
    bool needsSystemFont() const override { return true; }
    std::optional<std::vector<int32_t>> getUIVoice(const std::string&) const override { return std::nullopt; }
};

class PackagedOnly : public UiAssets {
public:
    void loadUI(const std::string&, PictureCallback cb) override { cb(nullptr); }
    void loadLocaleUI(const std::string&, PictureCallback cb) override { cb(nullptr); }
    void loadDialogPicture(const std::string&, PictureCallback cb) override { cb(nullptr); }
    void loadVoice(int32_t, UrlCallback cb) override { cb(std::nullopt); }
    void loadBattoleVoice(int32_t, UrlCallback cb) override { cb(std::nullopt); }
    void loadMP3(const std::string&, UrlCallback cb) override { cb(std::nullopt); }
    void loadFont(const std::string&, FontCallback) override { }
    std::optional<plat::Bitmap> readBuiltIn(const std::string& name) override
    {
        const std::string path = "rsrc/embedded/image/" + name + ".png";
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            return std::nullopt;
        try {
            return plat::PngCodec::readFile(path);
        } catch (const std::exception& e) {
            std::cerr << "built-in picture cannot be read: " << path << ": " << e.what() << "\n";
            return std::nullopt;
        }
    }
};

} // namespace

const UiTexts& UiPorts::textSource()
{
    static const NoTexts none;
    return texts ? *texts : none;
}

UiAssets& UiPorts::assetSource()
{
    static PackagedOnly packaged;
    return assets ? *assets : packaged;
}

} // namespace tav
