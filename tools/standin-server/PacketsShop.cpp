// The packets of the shops: stamina and coins for premium currency, upgrades for coins, boost
// tickets, and the store purchases the server redeems. A store purchase counts only when the
// fake store signed it (with the scenario's "store" key, else the server's --store-key), names a
// product the store shop sells, and is credited once, however often it is sent.
#include "GameModel.h"

#include "platform/crypto/Crypto.h"
#include "platform/native/desktop/DesktopFakeStore.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/BoostShopItemDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/MetalShopDef.h"
#include "tav/data/compati/MetalShopItemDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UpgradeItemDef.h"
#include "tav/data/compati/UserData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace standin {

namespace {

using nlohmann::json;
using tav::Value;

constexpr int32_t CODE_REDEEMED = 0;
constexpr int32_t CODE_TRY_LATER = 21005;
// The store's answer for a receipt it does not know or whose signature does not hold.
constexpr int32_t CODE_INVALID = 21002;
// A receipt credited before: nothing more is credited.
constexpr int32_t CODE_ALREADY_REDEEMED = 21007;
constexpr int64_t BOOST_CAP_MS = 259200000;

int32_t intAt(const PacketCall& call, size_t index)
{
    const auto& ints = call.packet.payloadInt;
    if (!ints || ints->size() <= index)
        throw std::runtime_error("the shop packet lacks its numbers");
    return (*ints)[index];
}

int32_t premium(const tav::UserData& data) { return data.chargeMetal + data.freeMetal; }

// Paid premium currency first, the rest from the free.
void payPremium(tav::UserData& data, int32_t price)
{
    if (price < 0 || premium(data) < price)
        throw std::runtime_error("too little premium currency");
    const int32_t paid = std::min(data.chargeMetal, price);
    data.chargeMetal -= paid;
    data.freeMetal -= price - paid;
}

std::vector<std::shared_ptr<tav::MetalShopItemDef>> homeItems(PacketCall& call, int32_t kind)
{
    const auto* shop = call.game.def().metalShopTable.find(kind);
    std::vector<std::shared_ptr<tav::MetalShopItemDef>> out;
    if (shop && *shop && (*shop)->items)
        for (const auto& item : *(*shop)->items)
            if (item && item->country_code == 0)
                out.push_back(item);
    return out;
}

// [kind, row]: a stamina or coin pack paid with premium currency; [stamina] or [null].
Value metalShop(PacketCall& call)
{
    const int32_t kind = intAt(call, 0);
    const int32_t row = intAt(call, 1);
    if (kind != 1 && kind != 2)
        throw std::runtime_error("only stamina and coins are sold for premium currency");
    const auto items = homeItems(call, kind);
    if (row < 0 || size_t(row) >= items.size())
        throw std::runtime_error("no such pack");
    const auto& item = *items[size_t(row)];
    auto& data = *call.player.data;
    payPremium(data, item.price);
    if (kind == 2) {
        data.money += item.value;
        return Value::list({Value()});
    }
    call.game.chargeStamina(call.player);
    auto stamina = data.stamina ? std::make_shared<tav::StaminaData>(*data.stamina) : std::make_shared<tav::StaminaData>();
    stamina->currentValue = int16_t(std::min<int32_t>(stamina->currentValue + item.value, std::numeric_limits<int16_t>::max()));
    data.stamina = stamina;
    return Value::list({Value::record(stamina)});
}

// [upgrade id]: the next level, paid in the upgrade's currency, up to the cap of the player's
// rank; [new level, currency kind, cost]. The robo box upgrade raises the player's robo cap.
Value upgrade(PacketCall& call)
{
    const int32_t id = intAt(call, 0);
    const auto* found = call.game.def().upgradeItemTable.find(id);
    if (!found || !*found || !(*found)->enable)
        throw std::runtime_error("no such upgrade");
    const auto& def = **found;
    auto& data = *call.player.data;
    if (!data.upgradeCounts)
        data.upgradeCounts.emplace();
    if (data.upgradeCounts->size() <= size_t(id))
        data.upgradeCounts->resize(size_t(id) + 1, 0);
    const int32_t level = (*data.upgradeCounts)[size_t(id)];
    const int32_t cap = int32_t(std::lround(tav::GameSetting::getLinearDataValue(def.maxLevel, data.playerRank)));
    if (level >= cap)
        throw std::runtime_error("the upgrade is at its cap for this rank");
    const int32_t cost = int32_t(std::lround(tav::GameSetting::getLinearDataValue(def.expense, level)));
    if (def.type == tav::UpgradeItemDef::TYPE_GAMEMONEY) {
        if (data.money < cost)
            throw std::runtime_error("too few coins");
        data.money -= cost;
    } else {
        payPremium(data, cost);
    }
    (*data.upgradeCounts)[size_t(id)] = int16_t(level + 1);
    const int32_t raised = int32_t(std::lround(tav::GameSetting::getLinearDataValue(def.value, level + 1)));
    if (id == tav::UpgradeItemDef::UPGRADE_GARAGE_ROID_SUM) {
        data.maxRobos = raised;
        data.roboMaxNum = 2 * data.maxRobos;
        // The client learns the new robo box size from the reply's extra response.
        call.extras.push_back(Value::text(std::string(tav::ServletConstants::RESPONSE_EXTRA_USERDATA_DIFF)
                                          + std::to_string(tav::UserData::USERDATA_MAXROBOS_DIFF) + ","
                                          + std::to_string(data.maxRobos)));
    }
    // The follow and follower limits rise with their upgrades, and the client hears of it.
    if (id == tav::UpgradeItemDef::UPGRADE_FOLLOW_SUM || id == tav::UpgradeItemDef::UPGRADE_FOLLOWER_SUM) {
        const bool follow = id == tav::UpgradeItemDef::UPGRADE_FOLLOW_SUM;
        (follow ? data.maxFollowNum : data.maxFollowerNum) = raised;
        call.extras.push_back(Value::text(std::string(tav::ServletConstants::RESPONSE_EXTRA_USERDATA_DIFF)
                                          + std::to_string(follow ? tav::UserData::USERDATA_MAXFOLLOW_DIFF
                                                                  : tav::UserData::USERDATA_MAXFOLLOWER_DIFF)
                                          + "," + std::to_string(raised)));
    }
    return Value::list({Value::number(level + 1), Value::number(def.type), Value::number(cost)});
}

const tav::BoostShopItemDef& offerOf(PacketCall& call)
{
    const auto* offer = call.game.def().boostShopItemTable.find(intAt(call, 0));
    if (!offer || !*offer || !(*offer)->item || (*offer)->item->kind != tav::ItemParam::KIND_BOOST_TICKET)
        throw std::runtime_error("no such boost offer");
    return **offer;
}

// Whether the offer's time still fits under the cap of one boost.
bool fitsCap(PacketCall& call, const tav::BoostShopItemDef& offer)
{
    const auto& times = call.player.data->boostRestTimes;
    const int32_t boost = offer.item->id;
    const int64_t rest = times && size_t(boost) < times->size() ? (*times)[size_t(boost)] : 0;
    return rest + int64_t(offer.item->num) * 60000 <= BOOST_CAP_MS;
}

// [offer id]: [1] when the ticket's time fits under the cap, [0] otherwise.
Value checkBoostTicket(PacketCall& call)
{
    return Value::list({Value::number(fitsCap(call, offerOf(call)) ? 1 : 0)});
}

// [offer id]: [[ticket], [boost rest times]]; refused over the cap.
Value buyBoostTicket(PacketCall& call)
{
    const auto& offer = offerOf(call);
    if (!fitsCap(call, offer))
        throw std::runtime_error("the boost would pass its cap");
    auto& data = *call.player.data;
    payPremium(data, offer.price);
    if (!data.boostRestTimes)
        data.boostRestTimes.emplace();
    const int32_t boost = offer.item->id;
    if (data.boostRestTimes->size() <= size_t(boost))
        data.boostRestTimes->resize(size_t(boost) + 1, 0);
    (*data.boostRestTimes)[size_t(boost)] += offer.item->num * 60000;
    Value::List times;
    for (int32_t time : *data.boostRestTimes)
        times.push_back(Value::number(time));
    return Value::list({Value::list({Value::record(offer.item)}), Value::list({Value::list(std::move(times))})});
}

// ---- store purchases ----

struct Purchase {
    std::string orderId;
    std::string productId;
};

// The purchase a signed text stands for; none when the signature does not hold under the fake
// store's key.
std::optional<Purchase> verified(PacketCall& call, const std::string& text, const std::string& signature)
{
    const json store = call.scenario.value("store", json::object());
    const std::string keyHex = store.is_object() ? store.value("key", call.game.storeKey()) : call.game.storeKey();
    if (keyHex.empty() || signature.empty())
        return std::nullopt;
    try {
        if (plat::DesktopFakeStore::signature(keyHex, text) != signature)
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const json body = json::parse(text, nullptr, false);
    if (!body.is_object() || !body.contains("orderId") || !body["orderId"].is_string() || !body.contains("productId")
        || !body["productId"].is_string())
        return std::nullopt;
    return Purchase{body["orderId"].get<std::string>(), body["productId"].get<std::string>()};
}

// An App Store receipt of the fake store: Base64 of the purchase's JSON, ".", its signature.
std::optional<Purchase> verifiedReceipt(PacketCall& call, const std::string& receipt)
{
    const size_t dot = receipt.rfind('.');
    if (dot == std::string::npos)
        return std::nullopt;
    try {
        const auto body = plat::Crypto::base64Decode(receipt.substr(0, dot));
        return verified(call, std::string(body.begin(), body.end()), receipt.substr(dot + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The premium currency a product brings; 0 for a product the shop does not sell.
int32_t valueOf(PacketCall& call, const std::string& productId)
{
    for (const auto& item : homeItems(call, 3))
        if (item->product_id == productId)
            return item->value;
    return 0;
}

// [code, premium currency credited]. The plain form carries one receipt, the signed form the
// purchase's JSON and its signature. The scenario's "receipts" may hold an order back (code
// 21005) by its order id.
Value purchase(PacketCall& call)
{
    const auto& packet = call.packet;
    if (!packet.payloadObj0.isText())
        throw std::runtime_error("a purchase needs the receipt text");
    const auto bought = packet.payloadObj1.isText() ? verified(call, packet.payloadObj0.asText(), packet.payloadObj1.asText())
                                                    : verifiedReceipt(call, packet.payloadObj0.asText());
    const int32_t value = bought ? valueOf(call, bought->productId) : 0;
    if (!bought || value <= 0)
        return Value::list({Value::number(CODE_INVALID), Value::number(0)});
    const json rules = call.scenario.value("receipts", json::object());
    if (rules.is_object() && rules.contains(bought->orderId)) {
        const int32_t code = rules[bought->orderId].value("code", CODE_REDEEMED);
        if (code != CODE_REDEEMED)
            return Value::list({Value::number(code), Value::number(0)});
    }
    if (!call.game.redeemOrder(bought->orderId))
        return Value::list({Value::number(CODE_ALREADY_REDEEMED), Value::number(0)});
    call.player.data->chargeMetal += value;
    return Value::list({Value::number(CODE_REDEEMED), Value::number(value)});
}

std::vector<std::string> entries(const Value& joined)
{
    std::vector<std::string> out;
    if (!joined.isText())
        return out;
    const std::string& text = joined.asText();
    size_t start = 0;
    // Every entry ends with ";"; a text that does not is refused rather than split by guess.
    while (start < text.size()) {
        const size_t end = text.find(';', start);
        if (end == std::string::npos)
            throw std::runtime_error("an owned-purchase list entry lacks its \";\"");
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// [product ids to consume, [premium currency credited]] for the purchases the device still owns:
// each signed purchase not credited before is credited now, and every signed one may be consumed.
Value purchaseCheck(PacketCall& call)
{
    const auto purchases = entries(call.packet.payloadObj0);
    const auto signatures = entries(call.packet.payloadObj1);
    Value::List ids;
    int32_t credited = 0;
    for (size_t i = 0; i < purchases.size(); ++i) {
        const auto bought = verified(call, purchases[i], i < signatures.size() ? signatures[i] : "");
        const int32_t value = bought ? valueOf(call, bought->productId) : 0;
        if (value <= 0)
            continue;
        if (call.game.redeemOrder(bought->orderId))
            credited += value;
        ids.push_back(Value::text(bought->productId));
    }
    call.player.data->chargeMetal += credited;
    return Value::list({Value::list(std::move(ids)), Value::list({Value::number(credited)})});
}

} // namespace

void addShopPackets(std::map<int32_t, PacketHandler>& handlers)
{
    using tav::ServletConstants;
    handlers[ServletConstants::PACKET_METAL_SHOP] = metalShop;
    handlers[ServletConstants::PACKET_UPGRADE] = upgrade;
    handlers[ServletConstants::PACKET_CHECK_BOOSTTICKET] = checkBoostTicket;
    handlers[ServletConstants::PACKET_BUY_BOOSTTICKET] = buyBoostTicket;
    handlers[ServletConstants::PACKET_PURCHASE] = purchase;
    handlers[ServletConstants::PACKET_PURCHASE_CHECK] = purchaseCheck;
}

} // namespace standin
