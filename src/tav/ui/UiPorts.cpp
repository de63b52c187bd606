#include "tav/ui/UiPorts.h"

#include "platform/bitmap/PngCodec.h"
#include "platform/store/PackagedFiles.h"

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
    void loadCard(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadRoboIcon(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadCutin(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadBattleItem(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadSmallBattleItem(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadResultBattleItem(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadBoost(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadBoostBig(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadChallengeCube(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadChallengeCubeBig(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadLocaleImage(const std::string&, PictureCallback cb) override { cb(nullptr); }
    void loadVoice(int32_t, UrlCallback cb) override { cb(std::nullopt); }
    void loadBattoleVoice(int32_t, UrlCallback cb) override { cb(std::nullopt); }
    void loadMP3(const std::string&, UrlCallback cb) override { cb(std::nullopt); }
    void loadFont(const std::string&, FontCallback) override { }
    std::optional<plat::Bitmap> readBuiltIn(const std::string& name) override
    {
        return UiPorts::readPackagedBuiltIn(name);
    }
};

} // namespace

std::optional<plat::Bitmap> UiPorts::readPackagedBuiltIn(const std::string& name)
{
    const std::string path = builtInPath(name);
    if (!plat::PackagedFiles::exists(path))
        return std::nullopt;
    try {
        return plat::PngCodec::decode(plat::PackagedFiles::read(path));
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

UiAssets& UiPorts::assetSource()
{
    static PackagedOnly packaged;
    if (assets)
        return *assets;
    return packaged;
}

} // namespace tav
