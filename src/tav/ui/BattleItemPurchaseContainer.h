// The panel of the three battle items before a battle: each with its count held out of 15 and a buy
// button. It only draws and reports the tapped item; its host runs the purchase.
#pragma once

#include "zokr/ZoGroup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class MoneyButton;
class UiLoads;

class BattleItemPurchaseContainer : public zokr::ZoGroup {
public:
    static constexpr int TYPE_NORMAL = 0;
    static constexpr int TYPE_MATCH = 1;
    static constexpr int TYPE_RAID = 2;
    static constexpr int WIDTH = 266;
    static constexpr int HEIGHT = 306;
    static constexpr int32_t ITEM_CAP = 15;
    static constexpr uint32_t EMPTY_COLOR = 0xFF777777;
    static constexpr uint32_t NORMAL_COLOR = 0xFFFFFFFF;
    static constexpr uint32_t FULL_COLOR = 0xFFFFE000;
    // Top to bottom: missile, time stop, change.
    static constexpr std::array<int32_t, 3> ROW_ITEMS{1, 3, 2};
    using Callback = std::function<void(int32_t itemId)>;

    explicit BattleItemPurchaseContainer(Callback callback, int type = TYPE_NORMAL);

    bool isLoaded() const override;
    void setup();
    void refresh();
    void dispose() override;

    // The frame picture of a skin type.
    static const char* frameOf(int type);

    struct Row {
        int32_t itemId = 0;
        std::shared_ptr<zokr::ZoSprite> icon;
        std::shared_ptr<zokr::ZoSprite> count;
        std::shared_ptr<zokr::ZoSprite> cap;
        std::shared_ptr<MoneyButton> buy;
        // The count last drawn and the colour of its labels.
        int32_t shownCount = -1;
        uint32_t labelColor = NORMAL_COLOR;
    };
    const std::array<Row, 3>& rows() const { return rows_; }
    const Row& rowOf(int32_t itemId) const;

private:
    void drawCount(Row& row, int32_t count, uint32_t color);

    Callback callback_;
    const int type_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoSprite> background_;
    std::array<Row, 3> rows_;
    bool built_ = false;
};

} // namespace tav
