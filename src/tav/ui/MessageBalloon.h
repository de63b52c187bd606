// A one-piece speech balloon sized to its text, whose tail points at its position: the tutorial's
// and the world map's guides, and the shell's short messages. The main shapes bob; the sub shapes
// are slightly see-through.
#pragma once

#include "zokr/ZoSprite.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class MessageBalloon : public zokr::ZoSprite {
public:
    static constexpr int TYPE_BALOON_TOP_LEFT = 0;
    static constexpr int TYPE_BALOON_BOTTOM_LEFT = 1;
    static constexpr int TYPE_BALOON_SUB = 2;
    static constexpr int TYPE_BALOON_TOP_RIGHT = 3;
    static constexpr int TYPE_BALOON_DEBUG = 4;
    static constexpr int TYPE_BALOON_BOTTOM_RIGHT = 5;
    static constexpr int TYPE_BALOON_SUB_TOP_RIGHT = 6;
    static constexpr int TYPE_BALOON_SUB_BOTTOM_RIGHT = 7;

    static constexpr int FACE_NONE = 0;
    static constexpr int FACE_GUIDE = 1;
    // The built-in picture of the tutorial guide's face.
    static constexpr const char* GUIDE_FACE = "face_guide";

    MessageBalloon(int x, int y, int type, int textColor, const std::string& text, int face, bool gothic = false);

    // Rebuilds the picture around the tail point for a new text. A shape that would stand over
    // the canvas's left or right edge there gives way to its mirror image (the tail on the other
    // side, above or below as before) when that one fits.
    void changeText(const std::string& text);
    // The shape pointing the same way from the other side; -1 for one without such a twin.
    static int mirroredShape(int shape);
    void setBasePosition(double x, double y);
    void dispose() override;

    int type;
    int textColor;
    bool gothic;
    double baseX = 0;
    double baseY = 0;

    const std::shared_ptr<plat::TextField>& textField() const { return text_; }
    // The balloon's own picture (without face), as last built.
    double balloonWidth() const { return balloonWidth_; }
    double balloonHeight() const { return balloonHeight_; }
    double balloonAlpha() const { return balloonAlpha_; }

private:
    void build(const std::string& text);

    std::shared_ptr<plat::TextField> text_;
    std::optional<plat::Bitmap> face_;
    double balloonWidth_ = 0;
    double balloonHeight_ = 0;
    double balloonAlpha_ = 1;
};

} // namespace tav
