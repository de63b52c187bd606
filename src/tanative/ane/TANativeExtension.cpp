/*
 * Wraps one native context in typed methods. Each request passes through call, and where an answer
 * matters it is converted from JSON to a plain type. Status reports travel the other way, through
 * onStatus to the ad, purchase or dialog handler. After dispose, call answers with a JSON null, so
 * requests quietly return false, 0, none or an empty string.
 */
#include "tanative/ane/TANativeExtension.h"

#include "zokr/util/ZoNumber.h"

#include <nlohmann/json.hpp>

namespace tanative {

namespace {

// An answer of an unexpected type reads as false, 0 or none.
bool asBool(const nlohmann::json& answer)
{
    return answer.is_boolean() && answer.get<bool>();
}

int asInt(const nlohmann::json& answer)
{
    // Reading as a double accepts whole and fractional JSON numbers alike before the conversion to
    // int.
    return answer.is_number() ? zokr::ZoNumber::toInt32(answer.get<double>()) : 0;
}

std::optional<std::string> asText(const nlohmann::json& answer)
{
    if (!answer.is_string())
        return std::nullopt;
    return answer.get<std::string>();
}

} // namespace

TANativeExtension::TANativeExtension(const std::shared_ptr<plat::NativeRuntime>& runtime)
    : context_(runtime->createContext(EXTENSION_ID, ""))
    , manufacturer_(runtime->manufacturer())
{
    // Captures this without a guard, which holds because dispose, also run by the destructor,
    // clears the listener. An absent level reaches the handlers as an empty string.
    context_->setStatusListener([this](const std::string& code, const std::optional<std::string>& level) {
        onStatus(code, level.value_or(""));
    });
}

TANativeExtension::~TANativeExtension()
{
    dispose();
}

void TANativeExtension::onStatus(const std::string& code, const std::string& level)
{
    // For example, "iap_priceList" gives "iap" and goes to the purchase handler. A shorter code is
    // taken whole, and an unknown family leaves the handler empty, so the report is dropped.
    std::string family = code.substr(0, 3);
    // A copy, so a handler that replaces its own slot finishes this report safely.
    StatusHandler handler;
    if (family == "iad")
        handler = adHandler_;
    else if (family == "iap")
        handler = purchaseHandler_;
    else if (family == "ndb")
        handler = dialogHandler_;
    if (handler)
        handler(code, level);
}

nlohmann::json TANativeExtension::call(const std::string& name, const std::vector<nlohmann::json>& arguments)
{
    if (!context_)
        return nullptr;
    return context_->call(name, arguments);
}

std::optional<std::string> TANativeExtension::getUIID()
{
    return asText(call("getUIID"));
}

bool TANativeExtension::showNativeDialog(const std::string& title, const std::string& message,
    const std::string& firstButton, const std::optional<std::string>& secondButton,
    const std::optional<std::string>& thirdButton)
{
    // Three to five arguments go out. With only the third button given, they are title, message,
    // first button, null, third button.
    std::vector<nlohmann::json> arguments{title, message, firstButton};
    // The native side counts its arguments: the second button goes along when it or the third
    // is given, as null when only the third is.
    if (secondButton || thirdButton)
        arguments.push_back(secondButton ? nlohmann::json(*secondButton) : nlohmann::json());
    if (thirdButton)
        arguments.push_back(*thirdButton);
    return asBool(call("showNativeDialog", arguments));
}

bool TANativeExtension::isIAPEnabled()
{
    return asBool(call("isIAPEnabled"));
}

bool TANativeExtension::beginAppPurchase(const std::string& productId)
{
    return asBool(call("beginAppPurchase", {productId}));
}

void TANativeExtension::finishAppPurchase()
{
    call("finishAppPurchase");
}

int TANativeExtension::requestPriceList(const std::vector<std::string>& productIds)
{
    // The ids travel as a single array argument, not as one argument for each id.
    return asInt(call("getPriceList", {nlohmann::json(productIds)}));
}

void TANativeExtension::finishPriceList()
{
    call("finishPriceList");
}

std::optional<std::string> TANativeExtension::getAppPurchaseReceipt()
{
    return asText(call("getAppPurchaseReceipt"));
}

void TANativeExtension::createAdBanner(int position)
{
    call("createAdBanner", {position});
}

void TANativeExtension::showAdBanner()
{
    call("showAdBanner");
}

void TANativeExtension::hideAdBanner()
{
    call("hideAdBanner");
}

void TANativeExtension::removeAdBanner()
{
    call("removeAdBanner");
}

std::string TANativeExtension::getMacAddress()
{
    return asText(call("getMacAddress")).value_or("");
}

void TANativeExtension::setupAppPurchase()
{
    call("setupAppPurchase");
}

bool TANativeExtension::isAndroidOS() const
{
    // Uses the name saved at construction, so it still answers after dispose.
    return manufacturer_.find("Android") != std::string::npos;
}

void TANativeExtension::dispose()
{
    if (!context_)
        return;
    // Cleared first, so a report raised while the context closes cannot reach this object. The
    // final reset lets the destructor call dispose again after an explicit one without effect.
    context_->setStatusListener(nullptr);
    context_->dispose();
    context_.reset();
}

} // namespace tanative
