// The publisher edition's cross-promotion between the login and the world map: a list of the
// publisher's other games fetched from the configured address, one picture each, shown full screen
// from the last entry to the first. A tap on a picture opens the game's store page; the close
// button or the back key moves on. After the last one, and at once on any failure, the world map.
#pragma once

#include "zokr/ZoState.h"

#include "platform/app/CanvasSize.h"
#include "platform/bitmap/Bitmap.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {
class ZoExtendedSprite;
}

namespace tav {

class LoadingDialog;
class PictureButton;

class CrossPromotion : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "CrossPromotion";
    static constexpr const char* WORLD_STATE = "WorldGameState";
    static constexpr std::array<const char*, 1> SEATS{WORLD_STATE};
    static constexpr double BOX_WIDTH = plat::CanvasSize::width;
    static constexpr double BOX_HEIGHT = plat::CanvasSize::height;
    static constexpr double PICTURE_LEFT = 35;
    static constexpr uint32_t BACKDROP_COLOR = 0xCC000000;

    struct Entry {
        std::string url;
        std::string path;
        std::string id;
        int index = 0;
    };

    void create() override;
    void dispose() override;

    // The picture scaled to touch the canvas-sized box on one side.
    static plat::Bitmap imageSizeCompressor(const plat::Bitmap& picture);
    // The storefront country of a device language.
    static std::string storefrontOf(const std::string& language);
    // The store page of a game; none for an id that is not a store id of the platform.
    static std::optional<std::string> storeUrlOf(const std::string& id);
    // The device's region code, "empty" when there is none.
    static std::string region();

    const std::vector<Entry>& listArray() const { return listArray_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& promotionCanvas() const { return promotionCanvas_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return closeButton_; }
    // The entry on screen; none before the first.
    const std::optional<Entry>& shown() const { return shown_; }
    const std::map<int, plat::Bitmap>& imgMap() const { return imgMap_; }

private:
    void onComplete(const std::string& reply);
    void pictureArrived(int index, const std::shared_ptr<plat::Bitmap>& picture);
    void nextCrossPromotion();
    void showCrossPromotion(const Entry& entry);
    void openStore();
    void closeBusy();
    void toWorld();

    std::vector<Entry> listArray_;
    std::map<int, plat::Bitmap> imgMap_;
    int notilistcnt_ = 0;
    int arrived_ = 0;
    bool left_ = false;
    std::optional<Entry> shown_;
    std::shared_ptr<LoadingDialog> busy_;
    std::shared_ptr<zokr::ZoExtendedSprite> promotionCanvas_;
    std::shared_ptr<PictureButton> closeButton_;
};

} // namespace tav
