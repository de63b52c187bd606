#include "tav/shop/ShopRegistry.h"

#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/shop/BoostShopDialog.h"
#include "tav/shop/LessMoneyDialog.h"
#include "tav/shop/MetalInfoDialog.h"
#include "tav/shop/MetalShopDialog.h"
#include "tav/shop/UpgradeState.h"

#include "zokr/ZoStateFactory.h"

#include <functional>

namespace tav {

void ShopRegistry::registerStates()
{
    zokr::ZoStateFactory::registerStateTaking<LessMoneyArguments>(
        LessMoneyDialog::CLASS_NAME, [](const LessMoneyArguments& arguments) { return std::make_shared<LessMoneyDialog>(arguments); });
    // The store's shop opens only once the store has given its prices: show pushes it then, and
    // the factory has nothing to push now.
    zokr::ZoStateFactory::registerOpenerTaking<MetalShopArguments>(
        MetalShopDialog::CLASS_NAME,
        [](const MetalShopArguments& shop) { MetalShopDialog::show(shop.kind, shop.callback, shop.closeCallback); });
    zokr::ZoStateFactory::registerState(MetalInfoDialog::CLASS_NAME, [] { return std::make_shared<MetalInfoDialog>(); });
    zokr::ZoStateFactory::registerState(UpgradeState::CLASS_NAME, [] { return std::make_shared<UpgradeState>(); });
    zokr::ZoStateFactory::registerStateTaking<std::function<void()>>(
        BoostShopDialog::CLASS_NAME, [](const std::function<void()>& callback) { return std::make_shared<BoostShopDialog>(callback); });
}

} // namespace tav
