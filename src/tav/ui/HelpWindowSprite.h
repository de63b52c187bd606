// The speech-balloon window of a help button: it opens from a small frame at its anchor, first in
// height, then in width, then shows its text; it is mirrored to open leftwards where it would pass
// the canvas's right edge. Its hit box is the whole canvas, so that the next tap anywhere reaches it;
// the picture is only as large as the balloon.
#pragma once

#include "tav/ui/ScaledBitmap.h"

#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/app/CanvasSize.h"
#include "platform/bitmap/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace tav {

class HelpWindowSprite : public zokr::ZoExtendedSprite {
public:
    static constexpr double CANVAS_WIDTH = plat::CanvasSize::width;
    static constexpr double CANVAS_HEIGHT = plat::CanvasSize::height;
    static constexpr double MIRRORED_BASE_WIDTH = 24;

    HelpWindowSprite(double globalX, double globalY, double windowWidth, int time, const std::string& text,
                     MouseCallback callback);

    void update() override;
    void dispose() override;

    double gx;
    double gy;
    int time;
    double toW;
    double toH;
    double currentW = 0;
    double currentH = 0;
    double addW;
    double addH;
    bool isOver;
    double overW = 0;
    double overAddW = 0;
    double overWindowW = 0;
    double baseBitmapW = 0;
    int phase = 0;

    // The balloon's top-left corner and size on the canvas as last drawn.
    double balloonX() const { return balloonX_; }
    double balloonY() const { return balloonY_; }
    double balloonWidth() const { return shownWidth_; }
    double balloonHeight() const { return shownHeight_; }
    bool textShown() const { return textShown_; }
    const std::shared_ptr<plat::TextField>& textField() const { return text_; }

private:
    void drawBalloon(double w, double h, double shift, bool withText);

    std::shared_ptr<plat::TextField> text_;
    std::optional<ScaledBitmap> balloon_;
    double balloonX_ = 0;
    double balloonY_ = 0;
    double shownWidth_ = 0;
    double shownHeight_ = 0;
    bool textShown_ = false;
};

} // namespace tav
