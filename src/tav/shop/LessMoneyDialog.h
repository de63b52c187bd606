// Tells the player that coins, stamina, premium currency or paid premium currency run short for
// what they tried, and offers the matching shop. It opens no shop itself: the answer (0 the shop,
// 1 back or the back key) goes to the caller, which opens it.
#pragma once

#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/shop/ShopDialog.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class LessMoneyDialog : public ShopDialog {
public:
    static constexpr const char* CLASS_NAME = "LessMoneyDialog";
    static constexpr int32_t TYPE_MONEY = LessMoneyArguments::TYPE_MONEY;
    static constexpr int32_t TYPE_STAMINA = LessMoneyArguments::TYPE_STAMINA;
    static constexpr int32_t TYPE_METAL = LessMoneyArguments::TYPE_METAL;
    static constexpr int32_t TYPE_CHARGE_METAL = LessMoneyArguments::TYPE_CHARGE_METAL;
    static constexpr int WINDOW_WIDTH = 610;
    static constexpr int WINDOW_HEIGHT = 318;
    static constexpr int MESSAGE_WIDTH = 580;

    // The title key and the shop button's caption of a type; any unknown type is TYPE_MONEY's.
    static std::string titleKey(int32_t type);
    static std::string shopCaption(int32_t type);

    explicit LessMoneyDialog(LessMoneyArguments arguments);
    static std::shared_ptr<LessMoneyDialog> show(int32_t type, const std::string& message, Callback callback);

    const LessMoneyArguments& arguments() const { return arguments_; }
    const std::string& shownTitle() const { return shownTitle_; }
    const std::string& shownMessage() const { return shownMessage_; }

protected:
    void drawWindow(plat::Bitmap& window) override;

private:
    LessMoneyArguments arguments_;
    std::string shownTitle_;
    std::string shownMessage_;
};

} // namespace tav
