// The boost-ticket shop over the world map: the offers, the premium-currency balance and the
// reward boost's count-down. Whether a ticket still fits under a boost's cap is the server's to
// say before each purchase. `callback` runs after every completed purchase and whenever the
// premium-currency shop opened from here reports back; closing runs nothing.
#pragma once

#include "tav/data/compati/BoostShopItemDef.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

class BoostPanel;
class BoostShopGroup;
class MoneyPanel;
class PictureButton;
class UiLoads;

class BoostShopDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "BoostShopDialog";
    static constexpr int WINDOW_WIDTH = 560;
    static constexpr int WINDOW_HEIGHT = 588;
    static constexpr int LIST_WIDTH = 552;
    static constexpr int LIST_HEIGHT = 372;
    // The publisher edition's longer texts widen window, list and rows.
    static constexpr int PUBLISHER_EXTRA_WIDTH = 200;
    // The stored time of one boost is capped at 72 hours.
    static constexpr int64_t BOOST_CAP_MS = 259200000;
    static constexpr int32_t CHECK_ALLOWED = 1;
    using Callback = std::function<void()>;

    // The offers in offer-id order.
    static std::vector<std::shared_ptr<BoostShopItemDef>> offers();

    explicit BoostShopDialog(Callback callback);
    static std::shared_ptr<BoostShopDialog> show(Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    void buy(const std::shared_ptr<BoostShopItemDef>& offer);

    int fittingWidth() const { return fittingWidth_; }
    const std::shared_ptr<BoostShopGroup>& group() const { return itemGroup_; }
    const std::shared_ptr<MoneyPanel>& metalPanel() const { return money_; }
    const std::shared_ptr<BoostPanel>& boostPanel() const { return boostReward_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    void check(const std::shared_ptr<BoostShopItemDef>& offer);
    void purchase(const std::shared_ptr<BoostShopItemDef>& offer);
    void reportBack();

    Callback callback_;
    int fittingWidth_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<BoostShopGroup> itemGroup_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<MoneyPanel> money_;
    std::shared_ptr<BoostPanel> boostReward_;
    std::shared_ptr<PictureButton> close_;
    int32_t savedLayer_ = 0;
    bool closed_ = false;
};

} // namespace tav
