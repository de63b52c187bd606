// The side panel that lists what a gacha can give, one card per robo of its line-up. It informs
// only: it changes and sends nothing, and closes by its button, the back key or a touch beside it.
#pragma once

#include "tav/gacha/GachaLineupGroup.h"

#include "zokr/ZoState.h"

#include <memory>

namespace plat {
class Bitmap;
}

namespace zokr {
class ZoExtendedSprite;
}

namespace tav {

class PictureButton;
class UiLoads;

class GachaLineupPanel : public zokr::ZoState {
public:
    static constexpr int WIDTH = 300;
    static constexpr int RIGHT_INSET = 20;
    static constexpr uint32_t CURTAIN_COLOR = 0x80000000;
    static constexpr int CLOSE_WIDTH = 185;
    static constexpr int CLOSE_HEIGHT = 70;

    GachaLineupPanel(GachaLineupGroup::List list, std::shared_ptr<const plat::Bitmap> title, std::shared_ptr<const plat::Bitmap> mat);
    // title and mat are the gacha panel's pictures; the panel keeps copies.
    static void show(const GachaLineupGroup::List& list, const std::shared_ptr<const plat::Bitmap>& title,
                     const std::shared_ptr<const plat::Bitmap>& mat);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<GachaLineupGroup>& list() const { return list_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    bool pulsing() const { return pulsing_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& curtain() const { return curtain_; }

private:
    void close();

    std::shared_ptr<const plat::Bitmap> title_;
    std::shared_ptr<const plat::Bitmap> mat_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<GachaLineupGroup> list_;
    std::shared_ptr<zokr::ZoExtendedSprite> curtain_;
    std::shared_ptr<PictureButton> close_;
    bool closed_ = false;
    bool pulsing_ = false;
};

} // namespace tav
