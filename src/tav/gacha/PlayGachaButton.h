// The play button of a gacha panel: yellow for a play paid with tickets, orange otherwise, with the
// ticket, coin or premium-currency icon, the price and the number of robos one play gives.
#pragma once

#include "tav/ui/ButtonBase.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class GachaDataWrapper;
class UiLoads;

class PlayGachaButton : public ButtonBase {
public:
    static constexpr uint32_t COUNT_COLOR = 0xFFFFFFFF;
    static constexpr uint32_t MANY_COUNT_COLOR = 0xFFFFF04C;
    static constexpr int MANY_COUNT = 10;

    PlayGachaButton(int width, int height, const std::shared_ptr<GachaDataWrapper>& gacha);
    bool isLoaded() const override;
    // ticketKind -1 for a play paid with currency.
    void refresh(int32_t ticketKind, int32_t robosPerPlay, int32_t price);
    void dispose() override;

    bool yellow() const { return yellow_; }
    const std::string& icon() const { return icon_; }
    const std::string& priceText() const { return priceText_; }
    const std::string& countText() const { return countText_; }
    uint32_t countColor() const { return countColor_; }
    // The icon a face shows for a ticket kind (-1: the gacha's currency).
    static std::string iconOf(int32_t ticketKind, bool paidWithCoins);

private:
    void drawFace(const std::optional<plat::Bitmap>& icon);

    int width_;
    int height_;
    std::shared_ptr<UiLoads> loads_;
    plat::Bitmap orange_;
    plat::Bitmap yellow9_;
    bool paidWithCoins_;
    bool yellow_ = false;
    std::string icon_;
    std::string priceText_;
    std::string countText_;
    uint32_t countColor_ = COUNT_COLOR;
};

} // namespace tav
