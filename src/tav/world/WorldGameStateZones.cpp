// The world map's planet view: the stage image, the zones of the planet, and the road from a tapped
// zone through the stage-start dialog into its battle.
#include "tav/world/WorldGameState.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/ZoneDefWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/friends/map/WorldFriendIconButton.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/UiPorts.h"
#include "tav/world/StartZoneDialog.h"
#include "tav/world/ZoneSprite.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

// Loads the planet's picture into the one stage sprite, creating it on first use. The callback
// runs even when no picture came, because the descent waits for it with input off.
void WorldGameState::setupStage(int32_t planetId, std::function<void()> callback)
{
    startLoad();
    RsrcManager::loadStage(planetId, guard([this, callback = std::move(callback)](const RsrcManager::Picture& picture) {
        endLoad();
        ForeDrawingLayer fore;
        if (!stage_)
            stage_ = std::make_shared<zokr::ZoSprite>();
        if (picture && !picture->empty())
            stage_->overwrite(*picture);
        stageStartTime_ = Zo::now;
        stage_->x = (Zo::width - stage_->width) / 2;
        // Placed after overwrite, which can change the size. movingY_ keeps the stage lowered
        // during a descent until moveToWorld raises it.
        stage_->y = (Zo::height - stage_->height) / 2 + movingY_;
        if (callback)
            callback();
    }));
}

// Finds a zone among those of the planet now built; a zone of another planet gives null.
std::shared_ptr<ZoneSprite> WorldGameState::zoneSprite(int32_t zoneId) const
{
    for (const auto& zone : zones_)
        if (zone->zonedef && zone->zonedef->id == zoneId)
            return zone;
    return nullptr;
}

// Replaces the zones and friend markers with those of the given planet and returns how many of the
// built zones are cleared. A planet without a zone list leaves the view empty and returns 0.
int32_t WorldGameState::setupZone(int32_t planetId)
{
    for (const auto& group : {zoneGroup_, indicatorGroup_, friendMarkerGroup_})
        group->clear(true);
    // Emptied together with the groups, since the glides and updateStage walk this list and would
    // go on moving the old planet's sprites.
    zones_.clear();
    const PlanetDefWrapper planet(planetId);
    const std::string prefix = PlanetDefWrapper::getPrefix(planetId);
    // shared_from_this needs a state already owned by a shared_ptr, so this method cannot be
    // called from the constructor.
    const auto manager = std::static_pointer_cast<WorldGameState>(shared_from_this());
    auto& user = UserDataWrapper::wrapper;
    int32_t clearedZones = 0;
    const auto& ids = planet.getZones();
    if (!ids)
        return 0;
    ForeDrawingLayer fore;
    for (size_t m = 0; m < ids->size(); ++m) {
        const auto def = GameSetting::getZoneDef((*ids)[m]);
        if (!def)
            continue;
        double px = 0;
        double py = 0;
        if (def->symbolPosition && def->symbolPosition->size() >= 2) {
            // Moves the layout's point (568, 320) to the centre of the canvas. On a canvas of 1280
            // by 720, a symbol at (600, 300) lands at (672, 340).
            px = (*def->symbolPosition)[0] - 568 + double(Zo::width) / 2;
            py = (*def->symbolPosition)[1] - 320 + double(Zo::height) / 2;
        }
        // Zones open in list order: with ids 11, 12, 13 and only 11 cleared, 11 and 12 can be
        // entered, and 13 only if it has freeAccess. The previous id counts even if its definition
        // was skipped.
        const bool enterable = m == 0 || user.isZoneCleared((*ids)[m - 1]) || def->freeAccess;
        // The marker gets the unshifted point, while the zone is then lowered by movingY_. Markers
        // are hidden during travel instead, so they are already in place when shown.
        const auto marker = makeFriendMarker(def->id, px, py);
        auto zone = std::make_shared<ZoneSprite>();
        zone->setup(def, px, py, manager, int32_t(m + 1), prefix, enterable);
        zone->addPosition(0, movingY_);
        if (user.isZoneCleared(def->id))
            ++clearedZones;
        zoneGroup_->add(zone);
        zones_.push_back(zone);
        friendMarkerGroup_->add(marker);
    }
    return clearedZones;
}

// The dialog is built from the server's reply, not from the definition the sprite holds.
void WorldGameState::selectZone(const std::shared_ptr<ZoneSprite>& zone)
{
    if (!zone || !zone->zonedef)
        return;
    HttpConnector::main().sendRequest(StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_ZONE, zone->zonedef->id),
                                      guard([this](const Value& reply) { showStartDialog(reply); }));
}

void WorldGameState::showStartDialog(const Value& reply)
{
    // Checked before the resource row is removed, so a bad reply leaves the map's row standing.
    const auto def = reply.recordAs<ZoneDef>();
    if (!def)
        throw ResponseMismatchError("zone " + ResponseMismatchError::describe(reply));
    // The dialog shows its own resource row.
    remove(consumption_);
    auto zone = std::make_shared<ZoneDefWrapper>(def);
    const bool opened = StartZoneDialog::show(
        zone,
        guard([this, zone](int state, int32_t campaignIndex, StartZoneDialog& dialog, bool boost) {
            startStage(state, campaignIndex, dialog, boost, zone);
        }),
        guard([this] {
            consumption_->refresh();
            add(consumption_);
        }));
    // With no dialog opened, its callback cannot put the row back, so that is done here.
    if (!opened)
        add(consumption_);
}

// Handles the dialog's result in three ways: enter the battle, offer stamina, or show an error
// whose text key ends in the state's number, as in "zone.start.error.7" for a state 7.
void WorldGameState::startStage(int state, int32_t campaignIndex, StartZoneDialog& dialog, bool boost,
                                const std::shared_ptr<ZoneDefWrapper>& zone)
{
    if (state == StartZoneDialog::STATE_OK) {
        // The order is fixed by the request: zone 12, campaign 0, deck 1 with boost is sent as
        // {12, 0, 1, 1}.
        const std::vector<int32_t> ints{zone->id(), campaignIndex, UserDataWrapper::wrapper.getCurrentDeckIndex(0), boost ? 1 : 0};
        HttpConnector::main().sendRequest(
            StrellPacketUtil::createWithInt(ServletConstants::PACKET_ENTER_ZONE, ints),
            guard([zone, campaignIndex, boost](const Value& reply) {
                // The reply is a list: the deck is required, while the supporter and the escape
                // enemies may be absent. The callback captures no dialog, which may be gone by
                // now.
                if (!reply.isList() || reply.asList().empty())
                    throw ResponseMismatchError("enter zone " + ResponseMismatchError::describe(reply));
                const auto& parts = reply.asList();
                auto deck = parts[0].recordAs<BattleDeckData>();
                if (!deck)
                    throw ResponseMismatchError("enter zone, deck " + ResponseMismatchError::describe(parts[0]));
                // Taken off locally only after the deck has been read, so a malformed reply costs
                // no stamina here.
                UserDataWrapper::wrapper.consumeStamina(zone->getStaminaConsumption(campaignIndex, boost));
                BattleArguments battle;
                battle.zonedef = zone->def;
                battle.index = uint32_t(campaignIndex);
                battle.deckData = std::move(deck);
                battle.supporter = parts.size() > 1 ? parts[1].recordAs<UserProfileData>() : nullptr;
                if (parts.size() > 2 && parts[2].isList()) {
                    // An empty list from the server stays distinct from no list at all; entries of
                    // another type are dropped.
                    battle.escapeEnemys.emplace();
                    for (const auto& enemy : parts[2].asList())
                        if (auto param = enemy.recordAs<CampaignEscapeEnemyParam>())
                            battle.escapeEnemys->push_back(std::move(param));
                }
                ZoUtil::switchScreen(BATTLE_STATE, battle);
            }));
        return;
    }
    if (state == StartZoneDialog::STATE_SHORTAGE_STAMINA) {
        // The reference is good only for this call, and the shop may outlast the dialog. The weak
        // pointer lets the later refresh skip a dialog that has gone or been disposed.
        std::weak_ptr<zokr::ZoState> opener = std::static_pointer_cast<zokr::ZoState>(dialog.shared_from_this());
        auto refreshDialog = [opener] {
            if (const auto alive = std::static_pointer_cast<StartZoneDialog>(opener.lock()); alive && !alive->disposed)
                alive->refresh();
        };
        ZoUtil::pushDialog(LESS_MONEY_DIALOG,
                           LessMoneyArguments{LessMoneyArguments::TYPE_STAMINA, "less.stamina.desc",
                                              guard([refreshDialog](int answer) {
                                                  // Only answer 0 leads on to the shop, which receives
                                                  // the refresh so the waiting dialog can show the new
                                                  // stamina.
                                                  if (answer == 0)
                                                      ZoUtil::pushDialog(METAL_SHOP_DIALOG,
                                                                         MetalShopArguments{SHOP_STAMINA, {}, refreshDialog});
                                              })});
        return;
    }
    const int size = Zo::isLocaleTovanel() ? 22 : -1;
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK,
                        UiPorts::textSource().getUIText("zone.start.error." + std::to_string(state)), {}, std::nullopt, 0,
                        std::nullopt, false, size);
}

} // namespace tav
