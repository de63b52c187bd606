// What the section files of RsrcManager share: their includes and small helpers.
#pragma once

#include "tav/common/RsrcManager.h"

#include "tav/common/RoboArtComposer.h"

#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoLogger.h"

#include "platform/bitmap/FontLibrary.h"
#include "platform/bitmap/PngCodec.h"
#include "platform/config/JsonDepth.h"
#include "platform/crypto/Crypto.h"
#include "platform/http/Http.h"
#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"
#include "platform/store/SafePath.h"
#include "platform/store/Stores.h"

#include <stdexcept>
#include <system_error>

namespace tav {

using zokr::Zo;
using zokr::ZoLogger;

namespace rsrc_internal {

// Stands in for the shared UI pieces until Main installs them: cards are built on empty frames.
class NoCardArt : public RsrcCardArt {
public:
    const plat::Bitmap& energyIcon() const override { return empty_; }
    const plat::Bitmap& cardExpFrame() const override { return empty_; }
    const plat::Bitmap& cardFrame(int) const override { return empty_; }
    const plat::Bitmap& raritySprite(int) const override { return empty_; }
    const plat::Bitmap& largeRoboMark() const override { return empty_; }
    plat::GlowFilter glowBlackThick() const override { return {0x000000, 0.95, 4, 4, 10}; }

private:
    plat::Bitmap empty_;
};

inline std::unique_ptr<RsrcManager>& instanceSlot()
{
    static std::unique_ptr<RsrcManager> slot;
    return slot;
}

inline bool isWebUrl(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

inline std::string id(int32_t value) { return std::to_string(value); }

// The limits of a load: the settings file, pictures and skeleton files (pictures too), or any
// other document.
inline plat::HttpKind transferKind(const LoadContext& entry)
{
    if (entry.type == RsrcManager::TYPE_BITMAP || entry.type == RsrcManager::TYPE_ARMATURE)
        return plat::HttpKind::Picture;
    if (entry.loadFrom == RsrcManager::LOADFROM_HTTP_SERVLET || entry.path.rfind("setting/", 0) == 0
        || entry.path.rfind("rsrc/setting/", 0) == 0)
        return plat::HttpKind::Setting;
    return plat::HttpKind::Document;
}

template <class T> const T* contentAs(const LoadContext::Content& content) { return std::get_if<T>(&content); }

inline LoadContext::Callback pictureCallback(RsrcManager::PictureCallback cb)
{
    return [cb = std::move(cb)](const LoadContext::Content& content) {
        const auto* picture = contentAs<LoadContext::Picture>(content);
        if (cb)
            cb(picture ? *picture : nullptr);
    };
}

inline LoadContext::Callback bytesCallback(RsrcManager::BytesCallback cb)
{
    return [cb = std::move(cb)](const LoadContext::Content& content) {
        const auto* bytes = contentAs<LoadContext::Bytes>(content);
        if (cb)
            cb(bytes ? *bytes : nullptr);
    };
}

inline LoadContext::Callback urlCallback(RsrcManager::UrlCallback cb)
{
    return [cb = std::move(cb)](const LoadContext::Content& content) {
        const auto* url = contentAs<std::string>(content);
        if (cb)
            cb(url ? std::optional<std::string>(*url) : std::nullopt);
    };
}

} // namespace rsrc_internal

} // namespace tav
