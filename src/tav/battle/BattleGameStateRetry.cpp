// The battle screen's retry after a defeat: the offer with what it costs, the shop detour when the
// premium currency is short, the new deck, and the restart behind closed shutters.
#include "tav/battle/BattleGameState.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleGameStateInternal.h"
#include "tav/battle/BattleItemCounter.h"
#include "tav/battle/EnergyPanel.h"
#include "tav/battle/RetryConfirmDialog.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/TreasureBoxSprite.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/Value.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/text/ZoText.h"

#include "platform/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;

namespace {

// The shutters close faster than they open and stay shut for SHUTTER_HOLD_MS in between.
constexpr double SHUTTER_CLOSE_SPEED = 2000;
constexpr double SHUTTER_OPEN_SPEED = 1500;
constexpr int32_t SHUTTER_HOLD_MS = 1000;
constexpr int32_t METAL_SHOP_STORE = 3;
// dispose() releases the same lock by this literal text, so the two must change together.
constexpr const char* RETRY_LOCK = "BattleGameState";

} // namespace

// Asks the server for the terms first; the dialog opens only once a valid reply is in, and its
// answer goes to retryChosen().
void BattleGameState::offerRetry()
{
    HttpConnector::main().sendRequest(
        StrellPacketUtil::create(ServletConstants::PACKET_CHECK_RETRY), guard([this](const Value& reply) {
            const auto values = battle_internal::intsOf(reply);
            // The size is tested before the elements are read. Further values are tolerated, but a
            // negative cost or free count is refused.
            if (!values || values->size() < 2 || (*values)[0] < 0 || (*values)[1] < 0)
                throw ResponseMismatchError("check retry " + ResponseMismatchError::describe(reply));
            const int32_t cost = (*values)[0];
            const int32_t free = (*values)[1];
            const bool treasure = treasureBox_ && treasureBox_->getTreasureNum() > 0;
            ZoUtil::pushDialog(RETRY_DIALOG,
                               RetryConfirmDialog::Arguments{cost, free, treasure,
                                                             guard([this, cost](int32_t choose, std::function<void()> refresh,
                                                                                std::function<void()> finish) {
                                                                 // The cost from this reply travels with the
                                                                 // callback, so the player's metal is checked against
                                                                 // the amount the dialog was given.
                                                                 retryChosen(choose, cost, refresh, finish);
                                                             })});
        }));
}

void BattleGameState::retryChosen(int32_t choose, int32_t cost, std::function<void()> refresh,
                                  std::function<void()> finish)
{
    // Any answer other than retry accepts the defeat: the sound plays, then the result is
    // processed as 0 with the time counted so far.
    if (choose != RetryConfirmDialog::CHOOSE_RETRY) {
        arranger->playDefeatSound();
        arranger->processResult(0, zonedef, 0, countTime, 400);
        return;
    }
    // Having exactly the cost is enough: with a cost of 5, 5 metal goes on and 4 leads to the shop
    // offer.
    if (UserDataWrapper::wrapper.getMetal() < cost) {
        ZoUtil::pushDialog(LESS_MONEY_DIALOG,
                           LessMoneyArguments{LessMoneyArguments::TYPE_METAL, "less.metal.desc.retry",
                                              guard([refresh](int answer) {
                                                  // Only answer 0 opens the shop. Both of its
                                                  // callbacks are refresh, so the retry dialog is
                                                  // refreshed either way, and as finish is not called
                                                  // here the player can choose again.
                                                  if (answer == 0)
                                                      ZoUtil::pushDialog(METAL_SHOP_DIALOG,
                                                                         MetalShopArguments{METAL_SHOP_STORE, refresh, refresh});
                                              })});
        return;
    }
    if (finish)
        finish();
    // Read once and captured, because resetForRetry() later resets the arranger's count. The
    // server and removeUsedBattleItems() must get the same value.
    const int32_t used = arranger->getUseBattleItem();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_RETRY_ZONE, std::vector<int32_t>{used}),
        guard([this, used](const Value& reply) {
            if (!reply.isList() || reply.asList().size() < 2)
                throw ResponseMismatchError("retry zone " + ResponseMismatchError::describe(reply));
            const auto& parts = reply.asList();
            auto newDeck = parts[0].recordAs<BattleDeckData>();
            const auto charged = battle_internal::intsOf(parts[1]);
            // The whole reply is checked before anything is changed, so a malformed one leaves
            // metal, deck and items as they were.
            if (!newDeck || !newDeck->robos || newDeck->robos->empty() || !charged || charged->empty()
                || (*charged)[0] < 0)
                throw ResponseMismatchError("retry zone " + ResponseMismatchError::describe(reply));
            // Input stays locked from here until the shutters have opened again; retryLocked_ lets
            // dispose() release it if the screen goes earlier.
            Zo::lockInput(RETRY_LOCK);
            retryLocked_ = true;
            // What is taken is the amount the server reports as charged, not the cost shown in the
            // dialog; zero takes nothing.
            if ((*charged)[0] > 0)
                UserDataWrapper::wrapper.consumeMetal((*charged)[0]);
            // Only stored here; resetForRetry() deals it into the deck once the shutters are
            // closed.
            deckData = newDeck;
            BattleArranger::removeUsedBattleItems(used);
            processRetry();
        }));
}

// The second picture is requested from the first one's callback, so both shutters exist before
// either is added or moved.
void BattleGameState::processRetry()
{
    loadUI("shutter_up", [this](const std::shared_ptr<plat::Bitmap>& up) {
        shutterUp_ = std::make_shared<zokr::ZoSprite>();
        // A missing picture does not stop the retry; the shutter goes on without a bitmap.
        if (up)
            shutterUp_->load(*up);
        // The height is known only after loading. The upper shutter waits just above the screen,
        // the lower one just below it at 640.
        shutterUp_->make(0, -shutterUp_->height);
        loadUI("shutter_down", [this](const std::shared_ptr<plat::Bitmap>& down) {
            shutterDown_ = std::make_shared<zokr::ZoSprite>();
            if (down)
                shutterDown_->load(*down);
            shutterDown_->make(0, 640);
            add(shutterUp_);
            add(shutterDown_);
            auto close = [](const std::shared_ptr<zokr::ZoSprite>& shutter, double centreY, std::function<void()> done) {
                auto path = std::make_shared<zokr::ZoPath>();
                path->add(shutter->width / 2, centreY, SHUTTER_CLOSE_SPEED, std::move(done));
                shutter->followPath(path);
            };
            // The shutters meet at 320. With a height of 320 the upper centre stops at 160 and the
            // lower at 480, covering 0 to 640. Each travels 320 whatever its height, at the same
            // speed, so the lower one's callback can stand for both.
            close(shutterUp_, 320 - shutterUp_->height / 2, {});
            close(shutterDown_, 320 + shutterDown_->height / 2, guard([this] { resetForRetry(); }));
        });
    });
}

// Rebuilds the battle in place while the shutters hide it, then opens them and starts again. State
// that dispose() or the next battle would read has to be reset here, as the object itself is kept.
void BattleGameState::resetForRetry()
{
    arranger->resetUseBattleItem();
    // The order must match that of itemCounters_, which are indexed alongside it.
    const int32_t ids[] = {ITEM_MISSILE, ITEM_TIMESTOP, ITEM_REPLACE};
    for (size_t i = 0; i < itemCounters_.size(); ++i)
        if (itemCounters_[i] && !itemCounters_[i]->disposed)
            itemCounters_[i]->setup(std::min(usableItemNum(ids[i]), UserDataWrapper::wrapper.getBattleItemNum(ids[i])));
    enabledBattleItemsButton = false;
    refreshBattleItemButtons();
    for (bool player : {true, false}) {
        SectionGroup& grid = field_.getSectionGroup(player);
        grid.hideEnemyNotice();
    }
    // The deck takes the new data before the label for the remaining cards is updated from it.
    deck.setup(*deckData, supporter, field_.rules);
    updateCardRest();
    // The selection is dropped before the cards and robos it could refer to are gone.
    unselectAll();
    for (Cards* cards : {&activeCards, &inactiveCards}) {
        // Each card leaves the group before it is disposed, and the lists are emptied so that no
        // later pass meets the old cards.
        for (const auto& card : *cards) {
            if (cardGroup)
                cardGroup->remove(card);
            if (!card->disposed)
                card->dispose();
        }
        cards->clear();
    }
    for (bool player : {true, false}) {
        // Two passes per side: all robos are released before the first cell's ground condition is
        // set up anew.
        SectionGroup& grid = field_.getSectionGroup(player);
        for (size_t i = 0; i < grid.getSize(); ++i)
            grid.member(i).releaseRobo();
        for (size_t i = 0; i < grid.getSize(); ++i)
            grid.member(i).initGroundCondtion();
    }
    resetEnergy();
    sortableSpriteGroup->clear(true);
    // -1 marks times and the result as not set yet.
    startTime = -1;
    nextCardTime = -1;
    finalWave = false;
    gameoverTime = -1;
    gameResult = -1;
    battleFinished = false;
    arranger->init();
    // A campaign without a wave list gives a total of 0.
    if (campaigndef)
        updateWave(0, int32_t(campaigndef->waves ? campaigndef->waves->size() : 0));
    // The old countdown pieces are removed and their pointers cleared before initTimeCountLabel()
    // runs.
    for (const std::shared_ptr<zokr::ZoEntity>& entity :
         std::initializer_list<std::shared_ptr<zokr::ZoEntity>>{waveTimeRestLabel_, waveTimeRestIndicator_}) {
        if (!entity)
            continue;
        remove(entity);
        entity->dispose();
    }
    waveTimeRestLabel_.reset();
    waveTimeRestIndicator_.reset();
    initTimeCountLabel();
    countStartTime = -1;
    countTime = 0;
    countTimeInit = false;
    if (waveLabel_ && !waveLabel_->disposed)
        waveLabel_->setTextColor(0xFFFFFFFF);
    // The picture may arrive after the sprite has gone; the weak pointer does not keep it alive
    // and is tested on arrival. The fresh picture replaces the canvas, so the cell frames have to
    // be stamped in again before it is copied to the sprite.
    std::weak_ptr<zokr::ZoSprite> bg = bgSprite_;
    RsrcManager::loadBg(fieldId, guard([this, bg](const RsrcManager::Picture& picture) {
        auto sprite = bg.lock();
        if (!sprite || sprite->disposed || !picture)
            return;
        bgCanvas_ = *picture;
        stampCellFrames();
        sprite->overwrite(*bgCanvas_);
    }));
    Zo::scheduleCallback(SHUTTER_HOLD_MS, guard([this] {
        auto open = [](const std::shared_ptr<zokr::ZoSprite>& shutter, double centreY, std::function<void()> done) {
            auto path = std::make_shared<zokr::ZoPath>();
            path->add(shutter->width / 2, centreY, SHUTTER_OPEN_SPEED, std::move(done));
            shutter->followPath(path);
        };
        // The closing in reverse: with a height of 320 the centres end at -160 and 800, fully off
        // the screen.
        open(shutterUp_, -shutterUp_->height / 2, {});
        open(shutterDown_, 640 + shutterDown_->height / 2, guard([this] {
            // Walks pointers to the members, so that reset() empties the members themselves and
            // not copies.
            for (auto* shutter : {&shutterUp_, &shutterDown_}) {
                remove(*shutter);
                (*shutter)->dispose();
                shutter->reset();
            }
            if (musicURL)
                plat::SoundManager::playMusic(*musicURL, 1.1, true);
            // Input returns only when the shutters are gone, right before the battle starts.
            Zo::unlockInput(RETRY_LOCK);
            retryLocked_ = false;
            startBattle();
        }));
    }));
}

void BattleGameState::resetEnergy()
{
    const int32_t maxEnergy = UserDataWrapper::wrapper.getMaxEnergy();
    // Adding 0.5 before floor rounds to the nearest whole number: a maximum of 50 at a rate of 25
    // gives 12.5, so a bonus of 13. With an initial energy of 10 the battle starts at 23; sums
    // above the maximum are cut to it.
    const auto bonus = int32_t(std::floor(double(maxEnergy) * initEnergyRate / 100 + 0.5));
    energy = std::min(maxEnergy, UserDataWrapper::wrapper.getInitialEnergy() + bonus);
    if (energyPanel_ && !energyPanel_->disposed)
        energyPanel_->setEnergy(energy);
}

} // namespace tav
