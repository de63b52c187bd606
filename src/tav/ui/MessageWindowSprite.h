// A speech window that opens from one corner: from a small 82 x 67 bubble it grows to its full size,
// first in height, then in width (the time split in the ratio of the sides), shows its text, and on
// request shrinks back the same way.
#pragma once

#include "tav/ui/ScaledBitmap.h"

#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/TextField.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class MessageWindowSprite : public zokr::ZoExtendedSprite {
public:
    static constexpr int RIGHT_TOP = 0;
    static constexpr int RIGHT_BOTTOM = 1;
    static constexpr int LEFT_TOP = 2;
    static constexpr int LEFT_BOTTOM = 3;
    static constexpr double START_WIDTH = 82;
    static constexpr double START_HEIGHT = 67;

    MessageWindowSprite(int type, double width, const std::string& text, int time = 200,
                        std::function<void()> callback = {});

    // Starts opening.
    void execute() { phase = 1; }
    // Starts closing; the callback runs once closed.
    void finish(std::function<void()> finishCallback);
    void update() override;
    void dispose() override;

    int type;
    int time;
    std::function<void()> callback;
    std::function<void()> finishCallback;
    double currentW = START_WIDTH;
    double currentH = START_HEIGHT;
    double currentX = 0;
    double currentY = 0;
    double initX = 0;
    double initY = 0;
    double addW = 0;
    double addH = 0;
    double addX = 0;
    double addY = 0;
    int phase = 0;

    double fullWidth() const { return fullWidth_; }
    double fullHeight() const { return fullHeight_; }
    bool textShown() const { return textShown_; }
    const std::shared_ptr<plat::TextField>& textField() const { return text_; }

private:
    void drawState(bool withText);
    void step(double dt);

    double fullWidth_;
    double fullHeight_;
    double textX_ = 13;
    double textY_ = 10;
    std::shared_ptr<plat::TextField> text_;
    std::optional<ScaledBitmap> window_;
    bool textShown_ = false;
};

} // namespace tav
