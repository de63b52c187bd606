// The shop of the premium currency, in three kinds: stamina refills (1) and coins (2) sold for
// premium currency, and premium currency (3) sold for real money through the platform store. It
// stays open over its caller across any number of purchases; `callback` runs after each completed
// purchase and once more when it closes, `closeDialogCallback` only on closing, after it.
#pragma once

#include "tav/data/compati/MetalShopItemDef.h"
#include "tav/data/MetalShopDefWrapper.h"

#include <vector>
#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace plat {
class TextField;
}

namespace tav {

class LoadingDialog;
class MetalShopGroup;
class MoneyPanel;
class PictureButton;
class StaminaPanel;
class UiLoads;

class MetalShopDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "MetalShopDialog";
    static constexpr int32_t TYPE_STAMINA = 1;
    static constexpr int32_t TYPE_MONEY = 2;
    static constexpr int32_t TYPE_METAL = 3;
    static constexpr int WINDOW_WIDTH = 720;
    static constexpr int WINDOW_HEIGHT = 566;
    // A description of more than one line makes the window this much taller.
    static constexpr int TALL_DESCRIPTION = 22;
    static constexpr int LIST_WIDTH = 552;
    static constexpr int LIST_HEIGHT = 428;
    static constexpr int DESCRIPTION_WIDTH = 550;
    // The row of legal links under the store shop's window.
    static constexpr int LINKS_HEIGHT = 36;
    static constexpr uint32_t VEIL = 0x80000000;
    static constexpr uint32_t STORE_CURTAIN = 0x80000000;
    // The store's answer for a receipt it cannot check now.
    static constexpr int32_t RECEIPT_RETRY_LATER = 21005;
    static constexpr const char* PURCHASE_PAGE = "rsrc/html/purchase.html";
    static constexpr const char* TRADE_PAGE = "rsrc/html/specific.html";
    // What the store kind says where there is no store to ask.
    static constexpr const char* NO_STORE_TEXT = "purchase.error.1";

    using Callback = std::function<void()>;
    using PriceMap = std::map<std::string, std::string>;

    // Opens the shop of a kind. The store kind first asks the store for its prices and opens only
    // once they came; false when that cannot even start (no store): then a message says so, and
    // no shop opens and no callback runs.
    static bool show(int32_t kind, Callback callback, Callback closeDialogCallback = {});
    // The title picture of a kind's shop.
    static std::string titleImage(int32_t kind);

    MetalShopDialog(int32_t kind, Callback callback, Callback closeDialogCallback = {},
                    std::optional<PriceMap> priceMap = std::nullopt);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // A row's price button: the pack and the price the row shows.
    void metalShopCallback(int32_t kind, int32_t row, const std::shared_ptr<MetalShopItemDef>& item, double price);

    int32_t kind() const { return kind_; }
    const std::shared_ptr<MetalShopGroup>& group() const { return group_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    const std::shared_ptr<MoneyPanel>& metalPanel() const { return money_; }
    const std::shared_ptr<MoneyPanel>& moneyPanel() const { return gameMoney_; }
    const std::shared_ptr<StaminaPanel>& staminaPanel() const { return staminaPanel_; }
    const std::vector<std::shared_ptr<PictureButton>>& legalLinks() const { return links_; }
    const std::string& shownDescription() const { return description_; }
    const std::optional<PriceMap>& priceMap() const { return priceMap_; }
    double windowX() const { return windowX_; }
    double windowY() const { return windowY_; }
    int windowHeight() const { return windowHeight_; }

private:
    void buyPack(int32_t kind, int32_t row, const std::shared_ptr<MetalShopItemDef>& item);
    void buyFromStore(int32_t row, const std::shared_ptr<MetalShopItemDef>& item, double price);
    void startPurchase(const std::shared_ptr<MetalShopItemDef>& item, double price);
    void purchased(int code, const std::optional<std::string>& receipt, double price, const std::string& productId);
    void receiptAnswered(int32_t code);
    void refreshMetal();
    void reportPurchase();
    void close();
    void buildLinks();

    int32_t kind_;
    Callback callback_;
    Callback closeDialogCallback_;
    std::optional<PriceMap> priceMap_;
    std::shared_ptr<MetalShopDefWrapper> def_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<LoadingDialog> loading_;
    std::shared_ptr<MetalShopGroup> group_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<MoneyPanel> money_;
    std::shared_ptr<MoneyPanel> gameMoney_;
    std::shared_ptr<StaminaPanel> staminaPanel_;
    std::shared_ptr<PictureButton> close_;
    std::vector<std::shared_ptr<PictureButton>> links_;
    std::string description_;
    int32_t savedLayer_ = 0;
    bool closed_ = false;
    double windowX_ = 0;
    double windowY_ = 0;
    int windowHeight_ = WINDOW_HEIGHT;
};

} // namespace tav
