// The game-side half of the game's own native extension "tanative.ane": each operation is one
// named native call, and the native side's status reports are routed by family to three handler
// slots (purchase, ad banner, dialog), the last setter winning.
#pragma once

#include "platform/native/NativeRuntime.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tanative {

class TANativeExtension {
public:
    static constexpr const char* EXTENSION_ID = "tanative.ane";
    static constexpr int IADPOSITION_PORTRAIT_TOP = 0;
    static constexpr int IADPOSITION_PORTRAIT_BOTTOM = 1;
    static constexpr int IADPOSITION_LANDSCAPE_TOP = 2;
    static constexpr int IADPOSITION_LANDSCAPE_BOTTOM = 3;

    using StatusHandler = std::function<void(const std::string& code, const std::string& level)>;

    // Opens the context; throws plat::NativeUnavailableError when the native side is absent.
    explicit TANativeExtension(const std::shared_ptr<plat::NativeRuntime>& runtime);
    ~TANativeExtension();
    TANativeExtension(const TANativeExtension&) = delete;
    TANativeExtension& operator=(const TANativeExtension&) = delete;

    // The device identifier; none when the native side has none.
    std::optional<std::string> getUIID();
    bool showNativeDialog(const std::string& title, const std::string& message, const std::string& firstButton,
        const std::optional<std::string>& secondButton = std::nullopt,
        const std::optional<std::string>& thirdButton = std::nullopt);
    bool isNetworkAvailable() const { return true; }

    void setupIAPCallback(StatusHandler handler) { purchaseHandler_ = std::move(handler); }
    void setupIADCallback(StatusHandler handler) { adHandler_ = std::move(handler); }
    // An empty handler clears the slot.
    void setupNDBCallback(StatusHandler handler) { dialogHandler_ = std::move(handler); }

    bool isIAPEnabled();
    bool beginAppPurchase(const std::string& productId);
    void finishAppPurchase();
    // 0 when the request was started.
    int requestPriceList(const std::vector<std::string>& productIds);
    void finishPriceList();
    // The receipt of the current transaction; none when the native side gives none.
    std::optional<std::string> getAppPurchaseReceipt();
    void createAdBanner(int position);
    void showAdBanner();
    void hideAdBanner();
    void removeAdBanner();
    std::string getMacAddress();
    void setupAppPurchase();
    bool isAndroidOS() const;
    void dispose();

private:
    void onStatus(const std::string& code, const std::string& level);
    nlohmann::json call(const std::string& name, const std::vector<nlohmann::json>& arguments = {});

    std::shared_ptr<plat::NativeContext> context_;
    std::string manufacturer_;
    StatusHandler purchaseHandler_;
    StatusHandler adHandler_;
    StatusHandler dialogHandler_;
};

} // namespace tanative
