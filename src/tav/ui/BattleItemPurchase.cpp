/*
 * Checks the item's price against the local coins first and asks the server only if they suffice.
 * Local items and coins change in the reply's callback, not when the request is sent. That
 * callback holds copies of the price and of `refresh`, so it needs no screen to be alive.
 */
#include "tav/ui/BattleItemPurchase.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/compati/BattleItemShopDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include <vector>

namespace tav {

void BattleItemPurchase::buy(int32_t itemId, std::function<void()> refresh)
{
    const auto def = GameSetting::getBattleItemShopDef(itemId);
    if (!def || def->type != BattleItemShopDef::TYPE_GAMEMONEY)
        return;
    // The exact amount is enough: with a price of 100, 100 coins go on to the request and 99 open
    // the shortage dialog.
    if (def->price > UserDataWrapper::wrapper.getMoney()) {
        SoundEffectDesc::play("button");
        ZoUtil::pushDialog(LESS_MONEY_DIALOG, LessMoneyArguments{LessMoneyArguments::TYPE_MONEY, "less.money.desc.battleitem",
                                                                 [refresh](int answer) {
                                                                     // Only answer 0 opens the shop, which is handed the
                                                                     // same `refresh`.
                                                                     if (answer == 0)
                                                                         ZoUtil::pushDialog(METAL_SHOP_DIALOG,
                                                                                            MetalShopArguments{SHOP_MONEY, refresh, {}});
                                                                 }});
        return;
    }
    // Kept for the reply, so that the amount taken off is the one that passed the check above.
    const int32_t price = def->price;
    // The reply is applied even when the screen has gone meanwhile: the server has sold the item.
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_BUY_BATTLEITEM, std::vector<int32_t>{itemId}),
        [refresh, price](const Value& reply) {
            // Two parallel lists: the item at i belongs to the parameter at i. The loop stops at
            // the shorter one and skips an entry that is no ItemParam.
            if (reply.isList() && reply.asList().size() >= 2 && reply.asList()[0].isList() && reply.asList()[1].isList()) {
                const auto& items = reply.asList()[0].asList();
                const auto& params = reply.asList()[1].asList();
                for (size_t i = 0; i < items.size() && i < params.size(); ++i)
                    if (const auto item = items[i].recordAs<ItemParam>())
                        UserDataWrapper::wrapper.addItem(*item, params[i]);
            }
            UserDataWrapper::wrapper.addMoney(-price);
            SoundEffectDesc::play("buy");
            // Comes last, so that the caller redraws with the new items and coins already in
            // place.
            if (refresh)
                refresh();
        });
}

} // namespace tav
