// One cell of the flag editor's piece grid: the guild-mark picture of its id drawn unchanged on a
// dark square, or the "none" text, with a frame and a check mark while it is the layer's piece.
#pragma once

#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class SwipeableGroup;

class GuildFlagPieceContainer : public zokr::ZoExtendedSprite {
public:
    static constexpr int SIZE = 128;
    static constexpr int CANVAS_WIDTH = 150;
    static constexpr int CANVAS_HEIGHT = 133;

    GuildFlagPieceContainer(int32_t id = 0, int32_t layer = 0, double scale = 1, std::function<void(int32_t)> callback = {},
                            bool keep = false, bool checked = false);

    bool isLoaded() const override { return answered_; }
    bool isSetuped() const { return setUp_; }
    void setup();
    void reflesh();
    void setCheck(bool checked);
    bool isChecked() const { return checked_; }
    // A release on the cell: picks it unless the list was being dragged or it is kept checked.
    void tapped();
    // The list whose dragging stops a pick.
    std::weak_ptr<SwipeableGroup> list;

    const int32_t id;

private:
    bool checked_;
    bool keep_;
    double scale_;
    std::function<void(int32_t)> callback_;
    std::shared_ptr<const plat::Bitmap> picture_;
    bool answered_ = false;
    bool setUp_ = false;
};

} // namespace tav
