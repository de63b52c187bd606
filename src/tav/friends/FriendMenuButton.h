// An entry of the friends menu: an icon at the left, a text picture in the middle, raised over a
// caption when there is one, and a count badge.
#pragma once

#include "tav/ui/ButtonBase.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class ScaledBitmap;

class FriendMenuButton : public ButtonBase {
public:
    using Picture = std::shared_ptr<const plat::Bitmap>;

    FriendMenuButton(Picture icon, Picture textImage, int width, int height, std::shared_ptr<ScaledBitmap> background = {},
                     std::string caption = "", int32_t badge = 0, uint32_t captionColor = 0xFFFFFF, double offsetX = 0,
                     double offsetY = 0);

    void refresh(const std::string& caption, int32_t badge = 0, uint32_t color = 0xFFFFFF, double offsetX = 0,
                 double offsetY = 0);
    // The caption, colour and offsets given at construction with a new count.
    void refreshShowingInfoNum(int32_t badge);

    const std::string& caption() const { return shownCaption_; }
    int32_t badge() const { return shownBadge_; }

private:
    Picture icon_;
    Picture textImage_;
    int buttonWidth_;
    int buttonHeight_;
    std::shared_ptr<ScaledBitmap> background_;
    std::string caption_;
    uint32_t captionColor_;
    double offsetX_;
    double offsetY_;
    std::string shownCaption_;
    int32_t shownBadge_ = 0;
};

} // namespace tav
