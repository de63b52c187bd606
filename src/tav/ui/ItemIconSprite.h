// The small picture of an item reference (kind, id, count, background type) composed off screen:
// a tinted background, the kind's picture, a robo's rarity mark and the frame of a special reward.
// It is a one-shot drawing; the finished canvas goes to the caller once, who stamps or uploads it.
#pragma once

#include "tav/data/compati/ItemParam.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class ItemIconSprite : public std::enable_shared_from_this<ItemIconSprite> {
public:
    using Callback = std::function<void(const std::shared_ptr<ItemIconSprite>& canvas)>;

    static constexpr int WIDTH = 88;
    static constexpr int HEIGHT = 61;
    static constexpr int REWARD_WIDTH = 93;
    static constexpr int REWARD_HEIGHT = 67;
    static constexpr uint32_t SPECIAL_COLOR = 0xFFFFB2E5;
    static constexpr uint32_t PLAIN_COLOR = 0x80FFFFFF;

    // Draws the icon and hands the canvas to the callback exactly once: before returning when every
    // picture is at hand, else when the last load completes.
    static std::shared_ptr<ItemIconSprite> create(double x, double y, const ItemParam& item, Callback callback,
                                                  bool rewardCell = false);

    double x;
    double y;
    // The item's background type is not 0.
    bool special;

    plat::Bitmap& bitmap() { return canvas_; }
    const plat::Bitmap& bitmap() const { return canvas_; }
    const ItemParam& item() const { return item_; }
    int width() const { return canvas_.width(); }
    int height() const { return canvas_.height(); }
    // Frees the canvas.
    void dispose() { canvas_ = plat::Bitmap(); }

    // Only the background; create() draws the rest.
    ItemIconSprite(double px, double py, const ItemParam& item, Callback callback, bool rewardCell);

private:
    void start();
    void drawPicture(const plat::Bitmap& picture, double px, double py);
    void drawRarity(const plat::Bitmap& icon);
    void finish(bool framed);

    ItemParam item_;
    Callback callback_;
    plat::Bitmap canvas_;
};

} // namespace tav
