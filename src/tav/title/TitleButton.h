// A button of the title screen: a picture centred on an optional stretched background, that fires
// its action on a release that was not cancelled, or at once when the back key pushes it.
#pragma once

#include "zokr/ZoState.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <memory>
#include <optional>

namespace tav {

class TitleButton : public zokr::ZoExtendedSprite, public zokr::ZoBackKeyButton {
public:
    static constexpr int TYPE_NORMAL = 0;
    static constexpr int TYPE_SILENT = -1;

    TitleButton(const plat::Bitmap& image, int width, int height, const std::optional<plat::Bitmap>& background);

    void setButtonCallback(std::function<void()> fn) { callback_ = std::move(fn); }
    void setType(int type) { type_ = type; }
    int type() const { return type_; }
    void changeBG(const plat::Bitmap& image, const std::optional<plat::Bitmap>& background, int width, int height);

    bool mouseAccessible() const override { return exists && clickable; }
    void processPush() override;

private:
    static plat::Bitmap compose(const plat::Bitmap& image, int width, int height,
                                const std::optional<plat::Bitmap>& background);

    std::function<void()> callback_;
    int type_ = TYPE_NORMAL;
};

} // namespace tav
