/*
 * Runs the upgrade screen from its loads to the switch back to the world map. The constructor
 * starts the loads and makes the panels, isLoaded holds the screen until they are in, and create
 * lays out the layers. A push on a panel goes to buy, which offers the coin shop or asks for
 * confirmation; a yes goes to send. Level and currency change in the shared user data when the
 * server replies, not before, and refresh then repaints the resource row and all panels from that
 * data.
 */
#include "tav/shop/UpgradeState.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/Value.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/shop/LessMoneyDialog.h"
#include "tav/shop/MetalShopDialog.h"
#include "tav/shop/UpgradeConfirmDialog.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SwipeableGroup.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/StillLayers.h"
#include "tav/ui/UiPorts.h"

#include "tanative/ane/AttributionTrackingConstants.h"
#include "tav/common/NativeExtensions.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

// Takes the field of the current planet's front zone and falls back to the planet id when the
// planet or zone is unknown or the zone's fieldId is 0. Planet 4 with a front zone of field 12
// gives 12; with field 0 it gives 4. Without local data the planet id is 0.
int32_t UpgradeState::backgroundField()
{
    const auto local = DataStorage::getLocalData();
    const int32_t planetId = local ? local->getCurrentPlanetId() : 0;
    const auto planet = PlanetDefWrapper::getPlanetData(planetId);
    const auto zone = planet ? GameSetting::getZoneDef(planet->getFrontZoneId()) : nullptr;
    return zone && zone->fieldId != 0 ? zone->fieldId : planetId;
}

UpgradeState::UpgradeState()
    : loads_(std::make_shared<UiLoads>())
    , upgradeItemGroup_(std::make_shared<SwipeableGroup>(true))
{
    // What the screen before left loading is dropped first, so that none of this screen's loads is.
    RsrcManager::getInstance().finishLoading();
    consumption_ = std::make_shared<ConsumptionGroup>(ConsumptionGroup::FLAG_CASH | ConsumptionGroup::FLAG_METAL
                                                      | ConsumptionGroup::FLAG_MENU);
    // The screen waits for its background, so the picture is in before create places it.
    UiPorts::assetSource().loadBg(backgroundField(), guard([this](const UiAssets::Picture& picture) {
        // Set before the picture is tested, so a background that could not be loaded lets the
        // screen open without one instead of holding isLoaded at false.
        backgroundArrived_ = true;
        if (!picture || picture->empty())
            return;
        background_ = std::make_shared<zokr::ZoSprite>(0, 0);
        background_->load(*picture);
        background_->x = (Zo::width - background_->width) / 2;
        background_->y = (Zo::height - background_->height) / 2;
    }));
    upgradeItemGroup_->width = Zo::width;
    upgradeItemGroup_->height = Zo::height;
    // Counts the panels made, not the upgrades looked at, so a disabled upgrade leaves no gap. The
    // third panel stands at 20 + 2 * 216 = 452, which leaves 20 between panels 196 wide.
    int n = 0;
    for (const auto& upgrade : GameSetting::getAllUpgradeData()) {
        if (!upgrade || !upgrade->enable())
            continue;
        const double y = (Zo::height - UpgradeItemContainer::HEIGHT) / 2 + PANEL_DROP;
        panels_.push_back(std::make_shared<UpgradeItemContainer>(
            upgrade, PANEL_X + n * PANEL_PITCH, y, UpgradeItemContainer::WIDTH, UpgradeItemContainer::HEIGHT,
            guard([this](const std::shared_ptr<UpgradeDefWrapper>& bought) { buy(bought); })));
        ++n;
    }
    auto& assets = UiPorts::assetSource();
    assets.loadLocaleUI("title_upgrade", loads_->into("title_upgrade"));
    assets.loadLocaleUI("btn_back", loads_->into("btn_back"));
    if (const auto voices = GameSetting::getUIVoice("upgrade"))
        for (int32_t voice : *voices) {
            // Taken before the load starts, so the voice is already counted as pending. done is
            // called whatever the result, so a voice that is not found does not block the screen.
            auto done = loads_->counted();
            assets.loadVoice(voice, [done](const std::optional<std::string>&) { done(); });
        }
}

bool UpgradeState::isLoaded() const
{
    if (!loads_->done() || !backgroundArrived_ || !consumption_->isLoaded())
        return false;
    for (const auto& panel : panels_)
        if (!panel->isLoaded())
            return false;
    return ZoState::isLoaded();
}

void UpgradeState::create()
{
    // Must come before the panels are set up, since they use its number font and built-in
    // pictures.
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    auto veil = std::make_shared<zokr::ZoSprite>(0, 0);
    veil->load(plat::Bitmap(int(Zo::width), int(Zo::height), 0x66000010));
    if (background_)
        add(background_);
    // When flattening succeeds the background already contains the veil; adding the veil as well
    // would darken the picture twice.
    if (!background_ || !flattenStillLayers(*background_, {background_, veil}))
        add(veil);

    back_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("btn_back")), 160, 50);
    back_->setType(ButtonBase::TYPE_CANCEL);
    back_->x = 6;
    back_->y = 6;
    back_->setButtonCallback(guard([this] { leave(); }));
    add(back_);
    setHardwareBackKeyButton(back_);
    if (const auto title = loads_->get("title_upgrade"); title && !title->empty()) {
        auto sprite = std::make_shared<zokr::ZoSprite>(0, back_->y + 50 + 6);
        sprite->load(*title);
        add(sprite);
    }
    // Runs when the row reports a change, so that the panels are redrawn along with it.
    consumption_->setup(guard([this] { refresh(); }));
    add(consumption_);

    upgradeItemGroup_->updateScrollBarAddTiming = false;
    // setup paints each icon in once; that works here because isLoaded has waited for every panel.
    for (const auto& panel : panels_) {
        panel->setup();
        upgradeItemGroup_->add(panel);
    }
    upgradeItemGroup_->setSwipeRange(0, int(Zo::width));
    upgradeItemGroup_->updateBasePositions();
    add(upgradeItemGroup_);
    refresh();

    auto& user = UserDataWrapper::wrapper;
    // The first-visit notice goes first; another one is looked up only when that flag has reached
    // NOTICE_DONE. A negative result means there is nothing to show. The number stays in notice_
    // after the dialog, because completeNotice needs it at the next purchase.
    notice_ = user.getNoticeFlag(NOTICE_UPGRADE) != NOTICE_DONE ? NOTICE_UPGRADE : user.checkNotice(NOTICE_TYPE_UPGRADE);
    if (notice_ >= 0)
        NoticeDialog::show(notice_, NOTICE_DELAY_MS, {});
}

void UpgradeState::refresh()
{
    consumption_->refresh();
    for (const auto& panel : panels_)
        panel->refresh();
}

void UpgradeState::buy(const std::shared_ptr<UpgradeDefWrapper>& upgrade)
{
    if (!upgrade || !upgrade->typeGameMoney())
        return;
    auto& user = UserDataWrapper::wrapper;
    // Level and price are read again at the push rather than taken from the panel. Holding exactly
    // the price is enough: 500 coins buy a level that costs 500.
    const int32_t price = upgrade->getExpense(user.getUpgradeLevel(upgrade->getId()));
    if (user.getMoney() < price) {
        LessMoneyDialog::show(LessMoneyDialog::TYPE_MONEY, "less.money.desc.upgrade", guard([this](int choice) {
                                  if (choice == 0)
                                      MetalShopDialog::show(MetalShopDialog::TYPE_MONEY, guard([this] { refresh(); }));
                              }));
        return;
    }
    UpgradeConfirmDialog::show(upgrade, guard([this, upgrade](int choice) {
        if (choice != 0)
            return;
        // Tracked on the yes, before the request goes out, so the event counts confirmed purchases
        // and not successful ones.
        NativeExtensions::trackEvent(tanative::AttributionTrackingConstants::TRACK_UPGRADE(upgrade->getId()));
        send(upgrade);
    }));
}

// Sends just the upgrade's id; the new level, the currency and the cost come back in the reply.
void UpgradeState::send(const std::shared_ptr<UpgradeDefWrapper>& upgrade)
{
    const int32_t id = upgrade->getId();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_UPGRADE, std::vector<int32_t>{id}),
        guard([this, id](const Value& reply) {
            // The whole shape is checked before anything is written, so a malformed reply throws
            // with level and currency untouched. Entries after the third are ignored.
            if (!reply.isList() || reply.asList().size() < 3 || !reply.asList()[0].isNumber() || !reply.asList()[1].isNumber()
                || !reply.asList()[2].isNumber())
                throw ResponseMismatchError("an upgrade reply needs [level, currency, cost], not "
                                            + ResponseMismatchError::describe(reply));
            const auto& parts = reply.asList();
            auto& user = UserDataWrapper::wrapper;
            // The server's level replaces the local one instead of being added to it. A reply of
            // [4, 0, 500] sets level 4 and takes 500 coins; [4, 1, 30] sets level 4 and takes 30
            // metal.
            user.setUpgradeLevel(id, int32_t(parts[0].asNumber()));
            const int32_t cost = int32_t(parts[2].asNumber());
            if (int32_t(parts[1].asNumber()) == 0)
                user.addMoney(-cost);
            else
                user.consumeMetal(cost);
            CommonUIDesc::playUIVoice("upgrade");
            SoundEffectDesc::play("buy");
            completeNotice(id);
            // Comes after the writes above, since the row and the panels draw what the user data
            // holds now.
            refresh();
        }));
}

void UpgradeState::completeNotice(int32_t upgradeId)
{
    // The first-visit notice is completed by a purchase of any upgrade, the combine notice just by
    // the combine-limit one. With notice_ at -1 neither test holds.
    const bool completes = notice_ == NOTICE_UPGRADE || (notice_ == NOTICE_COMBINE && upgradeId == UpgradeItemDef::UPGRADE_COMBINE_NUM);
    if (!completes)
        return;
    // The local flag is set first because the value it returns is what the server is sent. notice_
    // is cleared when the reply arrives, after which further purchases send no notice packet.
    const int32_t value = UserDataWrapper::wrapper.setNoticeFlag(notice_, 0, NOTICE_DONE);
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_NOTICE_SET, std::vector<int32_t>{notice_, value}),
        guard([this](const Value&) { notice_ = -1; }));
}

void UpgradeState::leave()
{
    // Both the back button and the hardware key lead here. The flag is not reset, so a second push
    // during the switch does nothing.
    if (leaving_)
        return;
    leaving_ = true;
    // Saved before the switch, and just when the mark was set, so an ordinary exit writes nothing.
    if (const auto local = DataStorage::getLocalData(); local && local->existsNewUpgrade) {
        local->existsNewUpgrade = false;
        DataStorage::saveLocalData();
    }
    ZoUtil::switchScreen(WORLD_STATE);
}

void UpgradeState::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
