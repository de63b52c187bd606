// A row of the main menu: the orange frame, the icon of its kind at the left and a caption.
#pragma once

#include "tav/ui/ButtonBase.h"
#include "tav/ui/ScaledBitmap.h"

#include "platform/bitmap/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace tav {

class LeftImageButton : public ButtonBase {
public:
    static constexpr int TYPE_NEWS = 0;
    static constexpr int TYPE_SOUND = 1;
    static constexpr int TYPE_HELP = 2;
    static constexpr int TYPE_PCODE = 3;
    static constexpr int TYPE_CCLEAN = 4;
    static constexpr int TYPE_CREDIT = 5;
    static constexpr int TYPE_PUSH = 6;
    static constexpr int TYPE_STONE = 7;
    static constexpr int TYPE_TITLE = 8;
    static constexpr int TYPE_GRAPHICS = 9;
    static constexpr int TYPE_FACEBOOK = 10;
    static constexpr int TYPE_TWITTER = 11;

    // The icon picture of a kind; none outside 0 to 11.
    static std::optional<std::string> iconOf(int kind);

    LeftImageButton(int kind, int width, int height, const std::string& text);

    // Redraws with the icon of the kind and the text as caption.
    void refresh(const std::string& text, int kind);

    int kind() const { return kind_; }
    const plat::Bitmap& brush() const { return brush_; }
    const std::shared_ptr<plat::TextField>& caption() const { return caption_; }

private:
    int kind_;
    int buttonWidth_;
    int buttonHeight_;
    plat::Bitmap background_;
    std::shared_ptr<plat::TextField> caption_;
    plat::Bitmap brush_;
};

} // namespace tav
