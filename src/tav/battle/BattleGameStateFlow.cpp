// The battle screen's running battle: the deal, the frame update with energy, draws, the wave
// count-down and the battle clock, the wave read-out and its banners, hurry-up, and the end
// decisions with their victory, defeat, time-up and give-up sequences.
#include "tav/battle/BattleGameState.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleGameStateInternal.h"
#include "tav/battle/GuideDialog.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/SuspendDialog.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/BattleDemo.h"
#include "tav/data/DataStorage.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/CampaignClearRankParam.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/text/ZoText.h"

#include "tanative/ane/AttributionTrackingConstants.h"

#include "platform/app/CanvasSize.h"
#include "platform/audio/SoundManager.h"
#include "platform/displaylist/DisplayShape.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;
using battle_internal::drawCardMax;
using zokr::ZoModel;

namespace {

constexpr int32_t CLOCK_STRETCH_MS = 500;
constexpr int32_t SKILL_CHAIN_SLIDE_MS = 160;
constexpr int32_t EMPTY_HAND_UNSELECT_MS = 3000;
constexpr int32_t NOTICE_RESCUE = 10;
constexpr int32_t NOTICE_ITEMS = 9;
constexpr int32_t NOTICE_DELAY_MS = 900;
constexpr int32_t NOTICE_OPEN_MS = 600;
constexpr int32_t GUIDE_DELAY_MS = 1500;
// The battle clock starts this long after the first update that finds a timed battle started; see
// updateCountTime.
constexpr int32_t COUNT_START_DELAY_MS = 2500;
constexpr uint32_t WAVE_COLOR = 0xFFFFDD00;
// The wave read-out's line: 30 px title-font text with its glow.
constexpr double WAVE_LABEL_HEIGHT = 38;
constexpr uint32_t HURRY_COLOR = 0xFFFF4444;
constexpr uint32_t HURRY_WAVE_LABEL_COLOR = 0xFFFF2222;
constexpr uint32_t HURRY_FLASH_COLOR = 0xAAFF3333;
constexpr int32_t END_UNSELECT_MS = 800;
constexpr int32_t TIMEUP_RESULT_MS = 1300;
constexpr int32_t GIVEUP_FADE_DELAY_MS = 200;
constexpr int32_t GIVEUP_FADE_MS = 200;
constexpr double BANNER_Y = 240;

// Pads one digit to two and lets longer numbers through whole: 7 gives "07", 123 gives "123". The
// clock formatters pass it values from 0 up.
std::string twoDigits(int64_t n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A banner label flying in from the right to the canvas centre.
std::shared_ptr<ZoTextLabel> banner(const std::string& text, const plat::GlowFilter& glow, uint32_t colour, double speed)
{
    auto label = std::make_shared<ZoTextLabel>(0, 0, 500, "title", 82, plat::BitmapFilter(glow), colour);
    label->setText(text);
    // The start is set by the label's centre, 500 px beyond the right edge. showHurryUp works out
    // its flight time from this same start, so the two must change together.
    label->make(plat::CanvasSize::width + 500 - label->width / 2, BANNER_Y - label->height / 2);
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(568, BANNER_Y, speed);
    label->followPath(path);
    return label;
}

// Sends a banner out to the left. A null or disposed label is ignored, so callers can pass the
// result of a weak lock straight in.
void flyOff(const std::shared_ptr<ZoTextLabel>& label, double speed)
{
    if (!label || label->disposed)
        return;
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(-568, BANNER_Y, speed);
    label->followPath(path);
}

} // namespace

// ---- the frame ----

void BattleGameState::update()
{
    // The views follow where the rules' last frame left the field, and the additive canvas drawn
    // in the last update is cleared, before the members draw this one's curves.
    view_.sync();
    ZoState::update();
    // The rules advance by the engine time passed since the last update, and now() reads the clock
    // they move. Everything below therefore sees this frame's time.
    field_.frame(Zo::now - lastFrameNow_);
    lastFrameNow_ = Zo::now;
    if (skillChainHideTime && !BattleClock::isBefore(field_.clock.now, *skillChainHideTime)) {
        // Cleared before the slide starts, so the slide is started once for each time set.
        skillChainHideTime.reset();
        std::weak_ptr<SkeletonSprite> chain = skillChainSprite_;
        skillChainSprite_->affect(ZoModel::AFFECTION_ALPHA_INV_SLIDE_RIGHT, SKILL_CHAIN_SLIDE_MS,
                                  guard([this, chain] {
                                      // A time set again during the slide means the counter is on
                                      // show once more, so this older callback must then leave it
                                      // visible.
                                      auto counter = chain.lock();
                                      if (counter && !skillChainHideTime)
                                          counter->setVisible(false);
                                  }));
    }
    // The field above still runs after the end, so the last actions play out; energy, draws, both
    // clocks and the requested sort stop here.
    if (battleFinished)
        return;
    if (!arranger->isPaused()) {
        const int32_t t = now();
        updateWaveCountDown(t);
        // nextCardTime stays at -1 until draws have begun, and energy waits for the same moment.
        if (nextCardTime >= 0 && gameoverTime < 0) {
            energyAccumTime += uint32_t(field_.clock.dt * 1000);
            // At least 1, since the interval divides below.
            const auto interval = uint32_t(std::max<int32_t>(1, UserDataWrapper::wrapper.getEnergyInterval()));
            // Whole intervals become energy and the rest carries over: with an interval of 500, a
            // sum of 1234 gives 2 and leaves 234. A sum of exactly 500 waits for the next frame.
            if (energyAccumTime > interval) {
                addEnergy(int32_t(energyAccumTime / interval), true);
                energyAccumTime %= interval;
            }
            if (nextCardTime - t <= 0) {
                // At 0 the draw stays due. If no card can enter now, each later frame tries again,
                // and only a card that did enter sets the next time.
                nextCardTime = 0;
                if (enterNextCard())
                    updateNextCardTime();
            }
        }
        if (zokr::ZoMouseControl::isBlankPressed())
            unselectAll();
        updateCountTime(t);
    }
    // Any number of requests within a frame cost one depth sort, done after the frame's changes.
    if (sortRequested) {
        sortRequested = false;
        view_.layers.sortDepth();
    }
    if (selectedSection && selectedSection->isRoboAlive() && selectedSection->isRoboSkillReady())
        updateUI();
}

int32_t BattleGameState::now() const
{
    return int32_t(field_.clock.now);
}

// Shows the seconds to the next wave or, in the final wave, to hurry-up. It does nothing until
// updateWave has built the label at wave 1.
void BattleGameState::updateWaveCountDown(int32_t t)
{
    if (!waveTimeRestLabel_ || waveTimeRestLabel_->disposed)
        return;
    auto show = [this](int32_t s, int32_t limit, uint32_t colour) {
        // Works once per second's change, as the swing and the expanding ring would otherwise
        // restart on every frame.
        if (s == waveTimeRestSec)
            return;
        waveTimeRestSec = s;
        // Outside 0 to the limit the number and its ring are hidden, so the wave count-down first
        // appears at 10 and the hurry-up one at 30.
        if (s >= 0 && s <= limit) {
            if (waveTimeRestIndicator_ && !waveTimeRestIndicator_->disposed) {
                waveTimeRestIndicator_->color(colour);
                waveTimeRestIndicator_->setVisible(true);
                std::weak_ptr<zokr::ZoSprite> weak = waveTimeRestIndicator_;
                waveTimeRestIndicator_->affect(ZoModel::AFFECTION_ALPHA_INV_EXPANSION_TIMER, 500, [weak] {
                    if (auto indicator = weak.lock(); indicator && !indicator->disposed)
                        indicator->setVisible(false);
                });
            }
            waveTimeRestLabel_->color(colour);
            waveTimeRestLabel_->text(std::to_string(s));
            waveTimeRestLabel_->affect(ZoModel::AFFECTION_SWING_SHORT, 150);
        } else {
            waveTimeRestLabel_->text("");
            if (waveTimeRestIndicator_ && !waveTimeRestIndicator_->disposed)
                waveTimeRestIndicator_->setVisible(false);
        }
    };
    if (startTime >= 0 && !finalWave && gameoverTime < 0) {
        // The division cuts towards zero: 10999 ms left shows 10, and 0 stands from 999 ms before
        // the moment until 999 ms after it.
        show((arranger->getNextWaveTime() - t) / 1000, 10, WAVE_COLOR);
    } else if (finalWave && arranger->getHurryUpTime() >= 0) {
        show((arranger->getHurryUpTime() - t) / 1000, 30, HURRY_COLOR);
    } else {
        waveTimeRestLabel_->text("");
    }
}

// ---- the deal ----

void BattleGameState::startBattle()
{
    // Deals the opening hand, fills the pool of card objects, then starts the notices or the
    // guide. The cards are set up at once but enter only after the delay, each by its place in
    // activeCards.
    groundConditionGroup->setVisible(true);
    const int32_t max = drawCardMax();
    for (int32_t i = 0; i < max; ++i) {
        const std::optional<BattleDeck::Draw> draw = deck.nextRobo();
        // A deck that runs out early simply leaves a smaller hand.
        if (!draw)
            break;
        dealCard(*draw);
    }
    // At most drawCardMax cards are in the hand and the rest still leaving it, so a draw always
    // finds a spare object.
    while (int32_t(activeCards.size() + inactiveCards.size()) < 2 * max - 1)
        inactiveCards.push_back(newCardObject());
    Zo::scheduleCallback(ENTER_DELAY_MS, guard([this] {
        for (size_t slot = 0; slot < activeCards.size(); ++slot) {
            activeCards[slot]->enter(uint32_t(slot));
            if (activeCards[slot]->isSupporter())
                showSupporterIncoming();
        }
        updateCardRest();
    }));
    if (activeCards.empty())
        Zo::scheduleCallback(EMPTY_HAND_UNSELECT_MS, guard([this] { unselectAll(); }));
    arranger->battleReady();
    noticesAndGuide();
    // Tutorial tracking covers zones up to id 5. The stage name joins the zone id and the campaign
    // index without a separator: zone 3, index 1 gives "31start".
    const auto local = DataStorage::getLocalData();
    if (local && local->tutorialMode && zonedef->id <= 5)
        NativeExtensions::trackEvent(tanative::AttributionTrackingConstants::TRACK_TUTORIAL_STAGE(
            std::to_string(zonedef->id) + std::to_string(campaignIndex) + "start"));
}

// Chooses what stands between the deal and play. A raid shows the rescue notice to a helper who
// has yet to see it, then the item notice; otherwise a campaign with a guide opens it. Every path
// ends in startBattleGuideFinished, which enables the pause button, so a new path must end there
// too.
void BattleGameState::noticesAndGuide()
{
    // Sets the flag locally and sends the value that came back to the server. The flow goes on
    // without waiting for the reply.
    auto markDone = [](int32_t notice) {
        const int32_t value = UserDataWrapper::wrapper.setNoticeFlag(notice, 6, 2);
        HttpConnector::main().sendRequest(
            StrellPacketUtil::createWithInt(ServletConstants::PACKET_NOTICE_SET, std::vector<int32_t>{notice, value}),
            {});
    };
    // The callbacks below run after this method has returned, so they hold copies of these two
    // lambdas, not references.
    auto itemStep = [this, markDone](int32_t delay) {
        if (UserDataWrapper::wrapper.getNoticeFlag(NOTICE_ITEMS) != 1) {
            startBattleGuideFinished();
            return;
        }
        Zo::scheduleCallback(delay, guard([this, markDone] {
            NoticeDialog::show(NOTICE_ITEMS, NOTICE_OPEN_MS, guard([this, markDone] {
                markDone(NOTICE_ITEMS);
                startBattleGuideFinished();
            }));
        }));
    };
    if (raidBattle) {
        if (!raidInfoWrapper->isMaster() && UserDataWrapper::wrapper.getNoticeFlag(NOTICE_RESCUE) == 1) {
            Zo::scheduleCallback(NOTICE_DELAY_MS, guard([this, markDone, itemStep] {
                NoticeDialog::show(NOTICE_RESCUE, NOTICE_OPEN_MS, guard([markDone, itemStep] {
                    markDone(NOTICE_RESCUE);
                    // No further delay, since the player has already waited for the first notice.
                    itemStep(0);
                }));
            }));
        } else {
            itemStep(NOTICE_DELAY_MS);
        }
        return;
    }
    if (campaigndef && guideId > 0) {
        Zo::scheduleCallback(GUIDE_DELAY_MS, guard([this] {
            ZoUtil::pushDialog(GUIDE_DIALOG, GuideDialog::Arguments{guideId, guard([this] { startBattleGuideFinished(); })});
        }));
        return;
    }
    startBattleGuideFinished();
}

// Takes a card object from the pool, dresses it for the drawn robo and appends it to the hand. The
// leader is recognised by being the same object as the deck's leader, not by an equal id.
void BattleGameState::dealCard(const BattleDeck::Draw& draw)
{
    std::shared_ptr<RoboCardSprite> card = spareCard();
    card->setup(*this, draw.robo, draw.robo == deck.getLeaderRobo(), draw.numCombines,
                DeckDataWrapper::getSameCardIndex(*draw.robo, deck.robos),
                reinforcedRoboWrappers.count(draw.robo->roboId) > 0);
    activeCards.push_back(card);
}

// Makes a blank card wired to the screen's press handling. The cast in the callback holds because
// it is installed on RoboCardSprite objects alone.
std::shared_ptr<RoboCardSprite> BattleGameState::newCardObject()
{
    auto card = std::make_shared<RoboCardSprite>();
    card->mousePressedCallback = guard([this](zokr::ZoExtendedSprite& sprite, double px, double py) {
        cardPressedCallback(static_cast<RoboCardSprite&>(sprite), px, py);
    });
    if (cardGroup)
        cardGroup->add(card);
    return card;
}

// Moves the first idle card out of inactiveCards. Cards in any state but STATE_NONE are passed
// over, as they are still in use on the screen; if none is idle, a new one is made.
std::shared_ptr<RoboCardSprite> BattleGameState::spareCard()
{
    for (auto it = inactiveCards.begin(); it != inactiveCards.end(); ++it) {
        if ((*it)->state != RoboCardSprite::STATE_NONE)
            continue;
        // The pointer is copied first because erase invalidates the iterator.
        std::shared_ptr<RoboCardSprite> card = *it;
        inactiveCards.erase(it);
        return card;
    }
    return newCardObject();
}

// Where the notice and guide paths meet: the controls come alive, the clock labels appear and the
// lesson, if there is one, begins. The fast-forward button is missing in battles that do not offer
// it.
void BattleGameState::startBattleGuideFinished()
{
    pauseButton_->enable();
    if (fastForwardButton_)
        fastForwardButton_->enable();
    for (const auto& label : clockLabels_) {
        if (!label || label->disposed)
            continue;
        label->setVisible(true);
        label->affect(ZoModel::AFFECTION_STRETCH, CLOCK_STRETCH_MS);
    }
    if (tutorial)
        tutorial->battleStarted();
}

// ---- the battle clock ----

bool BattleGameState::isCountTimeCampaign() const
{
    return campaigndef && campaigndef->countTime;
}

// In seconds, bonus included: a limit of 180 with a bonus of 10 gives 190. A campaign's limit
// comes before a raid's, and with neither only the bonus remains.
int32_t BattleGameState::getTimeLimit() const
{
    const int32_t limit = campaigndef ? campaigndef->timelimit : raidInfoWrapper ? raidInfoWrapper->timelimit() : 0;
    return limit + battleBonusTime;
}

// The counted time less the bonus, in milliseconds and never below 0. With a bonus of 5 s, 12000
// counts as 7000 and 3000 as 0.
int32_t BattleGameState::getPassedTime() const
{
    return std::max(0, countTime - battleBonusTime * 1000);
}

// Picks the tightest rank limit still met, then the rank without a limit, and uses its id as the
// index of the colour. With limits of 60, 120 and none, 60000 ms still meets the first, 75000
// takes the second and 130000 the unlimited one. No match, or an id outside the table, gives
// white.
uint32_t BattleGameState::getCountTimeColor(int32_t ms) const
{
    if (!campaigndef || !campaigndef->ranks || campaigndef->ranks->empty())
        return 0xFFFFFFFF;
    std::shared_ptr<CampaignClearRankParam> best;
    std::shared_ptr<CampaignClearRankParam> fallback;
    for (const auto& rank : *campaigndef->ranks) {
        if (!rank)
            continue;
        if (rank->timelimit <= 0)
            fallback = rank;
        else if (int64_t(ms) <= int64_t(rank->timelimit) * 1000 && (!best || best->timelimit > rank->timelimit))
            best = rank;
    }
    const auto& chosen = best ? best : fallback;
    if (!chosen || chosen->id < 0 || chosen->id >= int32_t(COUNT_TIME_COLORS.size()))
        return 0xFFFFFFFF;
    return COUNT_TIME_COLORS[size_t(chosen->id)];
}

// Cuts to hundredths: 125430 ms reads 02:05.43. The rest must not be negative; updateCountTime
// goes to timeUp instead.
BattleGameState::ClockText BattleGameState::clockTextCountDown(int32_t rest)
{
    const int32_t seconds = rest / 1000;
    return {twoDigits(seconds / 60), ":" + twoDigits(seconds % 60), "." + twoDigits((rest % 1000) / 10)};
}

BattleGameState::ClockText BattleGameState::clockTextCountUp(int32_t ms)
{
    // Rounds up to hundredths, so the clock never shows less than the time taken: 60001 ms reads
    // 01:00.01 and 61234 reads 01:01.24. The sum is 64-bit so that adding 9 cannot overflow.
    const int64_t h = (int64_t(ms) + 9) / 10;
    return {twoDigits(h / 6000), ":" + twoDigits((h / 100) % 60), "." + twoDigits(h % 100)};
}

// Sets only the labels whose text differs, so the minutes and seconds are left alone on most
// frames.
void BattleGameState::showClock(const ClockText& text)
{
    for (size_t i = 0; i < clockLabels_.size(); ++i)
        if (clockLabels_[i] && !clockLabels_[i]->disposed && clockLabels_[i]->text() != text[i])
            clockLabels_[i]->text(text[i]);
}

// Runs the battle clock of a timed battle. countStartTime moves from -1 (not begun) to -2 (start
// delay running) and then to the field time at which counting began; countTimeInit, set by the
// delayed callback, makes the last step.
void BattleGameState::updateCountTime(int32_t t)
{
    if (!clockLabels_[0] || clockLabels_[0]->disposed || !isTimedBattle() || startTime < 0 || gameoverTime >= 0)
        return;
    // Comes before the tests for -1 and -2 so that the first frame after the delay already counts,
    // from 0.
    if (countTimeInit && countStartTime < 0)
        countStartTime = t;
    if (countStartTime == -1) {
        countStartTime = -2;
        Zo::scheduleCallback(COUNT_START_DELAY_MS, guard([this] { countTimeInit = true; }));
        return;
    }
    if (countStartTime == -2)
        return;
    // Once the arranger has finished, or the final wave has no enemy HP and no escaping enemy
    // left, the clock stands still. countTime keeps its last value for the result, and time can no
    // longer run out on a battle already won.
    if (arranger->isFinished()
        || (finalWave && field_.getSectionGroup(false).calculateTotalHp() == 0
            && arranger->getRestRandomEscapeEnemyNum() == 0))
        return;
    countTime = t - countStartTime;
    if (!isCountTimeCampaign()) {
        // Half a second is taken off the rest: a limit of 60 s starts at 00:59.50, and the time is
        // up once more than 59500 ms have been counted.
        const int32_t rest = getTimeLimit() * 1000 - countTime - 500;
        if (rest >= 0) {
            showClock(clockTextCountDown(rest));
        } else {
            timeUp();
        }
        return;
    }
    showClock(clockTextCountUp(countTime));
    const uint32_t colour = getCountTimeColor(getPassedTime());
    for (const auto& label : clockLabels_)
        if (label && !label->disposed)
            label->color(colour);
}

// Ends the battle as a defeat when the count-down is spent. It goes straight to the arranger's
// result, without the retry check of processDefeatResult.
void BattleGameState::timeUp()
{
    // The last rest drawn was still 0 or more, so the zeros are written out here.
    showClock({"00", ":00", ".00"});
    // Must come before the robos lose their HP: with the battle marked as finished,
    // roboDisappeared returns before its own defeat sequence, which would otherwise start a second
    // one.
    setGameOver();
    arranger->defeated();
    SectionGroup& own = field_.getSectionGroup(true);
    for (size_t i = 0; i < own.getSize(); ++i)
        if (RoboSprite* robo = own.member(i).getRobo())
            robo->setHp(0);
    Zo::scheduleCallback(TIMEUP_RESULT_MS, guard([this] {
        unselectAll();
        SoundEffectDesc::play("fail");
        arranger->processResult(0, zonedef, 0, countTime, 3800);
    }));
}

// ---- waves, hurry-up and the skill chain ----

void BattleGameState::updateWave(int32_t count, int32_t total, bool showLabel)
{
    if (waveLabel_ && !waveLabel_->disposed) {
        waveLabel_->setText(GameSetting::getTextPlain("WAVE") + "   " + std::to_string(count) + " / "
                            + std::to_string(total));
        // Built once: a return to wave 1 finds the label there and keeps it.
        if (count == 1 && !waveTimeRestLabel_) {
            double wx = waveLabel_->x + waveLabel_->getTextWidth() + 26;
            double wy = waveLabel_->y - 2;
            double ly = waveLabel_->y + 5;
            waveTimeRestIndicator_ = std::make_shared<zokr::ZoSprite>(wx, wy, CommonUIDesc::builtIn("mat_wavecount"));
            // A wave word wider than the read-out was laid out for ("ウェーブ") would run the count-down
            // into the missile button; it then stands under the read-out's end.
            const auto& missile = itemButtons_[0];
            // The button's x is relative to indicatorGroup, so the group's x is added to compare
            // both in screen terms; 4 px is the least gap.
            if (missile && indicatorGroup && wx + waveTimeRestIndicator_->width + 4 > indicatorGroup->x + missile->x) {
                wx = waveLabel_->x + waveLabel_->getTextWidth() - waveTimeRestIndicator_->width;
                wy = waveLabel_->y + WAVE_LABEL_HEIGHT;
                // Keeps the number 7 px below the ring's top, the same as in the normal place,
                // where the two stand at -2 and +5 from the read-out.
                ly = wy + 7;
                waveTimeRestIndicator_->x = wx;
                waveTimeRestIndicator_->y = wy;
            }
            waveTimeRestIndicator_->color(WAVE_COLOR);
            waveTimeRestIndicator_->setVisible(false);
            add(waveTimeRestIndicator_);
            waveTimeRestLabel_ = std::make_shared<zokr::ZoText>(wx + 5, ly,
                                                                CommonUIDesc::secondFontMiddleZo, "",
                                                                unsigned(std::max(1.0, waveTimeRestIndicator_->width)),
                                                                "center");
            waveTimeRestLabel_->color(WAVE_COLOR);
            add(waveTimeRestLabel_);
            // A value no division by 1000 can yield, so the first second always counts as a
            // change.
            waveTimeRestSec = INT32_MIN;
        } else if (count >= 2) {
            waveLabel_->affect(ZoModel::AFFECTION_STRETCH, 500);
        }
    }
    // After the end the read-out may still change, but the final wave is no longer declared.
    if (battleFinished)
        return;
    if (count == total) {
        // From now on updateWaveCountDown counts to hurry-up instead of the next wave. Without
        // showLabel only the banner is left out.
        finalWave = true;
        updateCardRest();
        if (showLabel) {
            auto label = banner(GameSetting::getTextPlain("FINAL WAVE"), CommonUIDesc::GLOW_BLACK_THICK, 0xFFFFFFFF, 2400);
            add(label);
            finalWaveBanner_ = label;
            // The delayed callbacks hold the banner weakly, so they neither keep it alive nor
            // touch it if it was disposed earlier. finalWaveBanner_ is not cleared here, so its
            // users must check disposed.
            std::weak_ptr<ZoTextLabel> weak = label;
            Zo::scheduleCallback(2200, guard([weak] { flyOff(weak.lock(), 3000); }));
            Zo::scheduleCallback(8000, guard([this, weak] {
                if (auto gone = weak.lock(); gone && !gone->disposed) {
                    remove(gone);
                    gone->dispose();
                }
            }));
        }
    }
}

// Flies in the banner, shakes it on arrival and flashes the screen twice; between the flashes the
// wave read-out and the background turn red. The steps are chained callbacks, each of which checks
// again that its sprite or the camera still exists.
void BattleGameState::showHurryUp()
{
    auto label = banner(GameSetting::getTextPlain("HURRY UP"), CommonUIDesc::GLOW_RED_VERYTHICK, 0xFFFFCC00, 3400);
    add(label);
    hurryUpBanner_ = label;
    CommonUIDesc::playUIVoice("zone.hurryup");
    std::weak_ptr<ZoTextLabel> weak = label;
    // The label arrives at the centre after its flight; the flashes follow its shake.
    const auto flight = int32_t((plat::CanvasSize::width + 500 - 568) / 3400.0 * 1000);
    Zo::scheduleCallback(flight, guard([this, weak] {
        if (auto shown = weak.lock(); shown && !shown->disposed)
            shown->affect(ZoModel::AFFECTION_CRASH, 1200);
        Zo::scheduleCallback(200, guard([this] {
            zokr::ZoCamera* camera = Zo::camera();
            if (!camera)
                return;
            camera->flash(400, HURRY_FLASH_COLOR, guard([this] {
                Zo::scheduleCallback(300, guard([this] {
                    if (waveLabel_ && !waveLabel_->disposed)
                        waveLabel_->setTextColor(HURRY_WAVE_LABEL_COLOR);
                    if (zokr::ZoCamera* again = Zo::camera())
                        again->flash(600, HURRY_FLASH_COLOR);
                    if (bgCanvas_ && bgSprite_ && !bgSprite_->disposed) {
                        // The blur grows with the part of the background that overhangs the
                        // canvas: 20 px of overhang gives 2 * 20 + 80 = 120. The glow is drawn
                        // into bgCanvas_ itself, so a second call would add to it.
                        const double bw = double(bgCanvas_->width());
                        const double bh = double(bgCanvas_->height());
                        plat::BitmapFilter(plat::GlowFilter{0x990000, 1, 2 * (bh - plat::CanvasSize::height) + 80,
                                               2 * (bw - plat::CanvasSize::width) + 80, 1.2, 1, true, false})
                            .apply(*bgCanvas_);
                        bgSprite_->overwrite(*bgCanvas_);
                    }
                }));
            }));
        }));
    }));
    Zo::scheduleCallback(2000, guard([weak] { flyOff(weak.lock(), 5500); }));
    Zo::scheduleCallback(8000, guard([this, weak] {
        if (auto gone = weak.lock(); gone && !gone->disposed) {
            remove(gone);
            gone->dispose();
        }
    }));
}

// ---- the end ----

void BattleGameState::roboDisappeared(SectionSprite& cell)
{
    cell.group->roboDisappeared(cell);
    if (selectedSection == &cell)
        unselectSection();
    // The emptied cell may now take the chosen card, so the places are marked anew, but only if
    // the card can be paid for.
    if (selectedCard && selectedCard->getCost() <= energy)
        showPlaceable(*selectedCard);
    if (skillIndicator == SKILLINDICATOR_OK)
        showSkillReady();
    // The end below is decided once: later losses, such as those caused by timeUp, stop here.
    if (gameoverTime >= 0 || battleFinished || cell.group->getRoboNum() != 0)
        return;
    if (cell.group->playerSide) {
        gameResult = 0;
        field_.getSectionGroup(true).removeAllGroundCondition();
        field_.getSectionGroup(false).removeAllGroundCondition();
        processDefeatResult();
        return;
    }
    // Set for every emptied enemy grid, even with waves to come; a later defeat puts it back to 0.
    // Whether the battle is over is for swept() to say.
    gameResult = 1;
    NativeExtensions::unlockAchievement("clearzonf.first");
    // Comes before swept() is asked, so that the forced clear can count in its answer.
    if (cell.group->checkGroundAllBreak())
        arranger->forceClear();
    if (arranger->swept()) {
        field_.getSectionGroup(true).removeAllGroundCondition();
        field_.getSectionGroup(false).removeAllGroundCondition();
        processVictoryResult();
    }
}

// Marks the end shared by victory, defeat and time-up. Those three reach it only while the battle
// is unfinished, so gameoverTime keeps the moment of the first ending, from which getElapsedTime
// is reckoned.
void BattleGameState::setGameOver()
{
    battleFinished = true;
    gameoverTime = now();
    unselectSection();
    // Cleared before the refresh, which redraws the item buttons for the new state.
    enabledBattleItemsButton = false;
    refreshBattleItemButtons();
}

// Ends the battle as won. With an outro panel the result is held back as a callback until the demo
// has played and closed; without one the arranger shows it after its own delay, with the music and
// the jingle timed here.
void BattleGameState::processVictoryResult()
{
    if (battleFinished)
        return;
    setGameOver();
    pauseButton_->disable();
    groundConditionGroup->setVisible(false);
    Zo::scheduleCallback(END_UNSELECT_MS, guard([this] {
        unselectAll();
        auto outro = std::dynamic_pointer_cast<BattleDemo>(outroPanel_);
        if (outro) {
            arranger->processResult(gameResult, zonedef, campaignIndex, countTime, 600,
                                    guard([this, outro](BattleArranger::ShowResult show) {
                                        Zo::scheduleCallback(2400, guard([this, outro, show] {
                                            outro->setup();
                                            // The stopped clock stands across the top
                                            // shutter's edge, so its digits' feet would show
                                            // in the letterbox; the result shows the time.
                                            for (const auto& label : clockLabels_)
                                                if (label)
                                                    label->visible = false;
                                            Zo::pushState(outroPanel_);
                                            // The outro keeps this callback as long as it lives,
                                            // so the callback must not hold the outro: the two
                                            // would keep each other alive after the battle.
                                            outro->startDemo(guard([this, show] {
                                                plat::SoundManager::stopMusic();
                                                cleanupOnBattleResult();
                                                auto playing = std::dynamic_pointer_cast<BattleDemo>(outroPanel_);
                                                if (!playing)
                                                    return;
                                                playing->finishDemo(guard([show] {
                                                    // The outro leaves the state stack before the result
                                                    // is shown, so the result does not open on top of
                                                    // it.
                                                    Zo::popState();
                                                    SoundEffectDesc::play("victory");
                                                    show();
                                                }));
                                            }));
                                        }));
                                    }));
            return;
        }
        // These delays are counted from the victory, hence the 800 ms already spent is taken off:
        // the music stops at 2400 ms and the jingle sounds at 2800.
        Zo::scheduleCallback(2400 - END_UNSELECT_MS, [] { plat::SoundManager::stopMusic(); });
        Zo::scheduleCallback(2800 - END_UNSELECT_MS, [] { SoundEffectDesc::play("victory"); });
        arranger->processResult(gameResult, zonedef, campaignIndex, countTime, 3800);
    }));
}

// Ends the battle as lost, on a timeline from the defeat: selection dropped at 800 ms, music
// stopped from 2100, and at 4100 either the retry offer or, where the arranger allows none, the
// result.
void BattleGameState::processDefeatResult()
{
    if (battleFinished)
        return;
    setGameOver();
    pauseButton_->disable();
    arranger->defeated();
    Zo::scheduleCallback(END_UNSELECT_MS, guard([this] { unselectAll(); }));
    // Touches nothing of this state, so it needs no guard.
    Zo::scheduleCallback(2100, [] { plat::SoundManager::stopMusic(1400); });
    Zo::scheduleCallback(4100, guard([this] {
        if (arranger->retryEnabled()) {
            offerRetry();
            return;
        }
        arranger->playDefeatSound();
        arranger->processResult(0, zonedef, 0, countTime, 400);
    }));
}

// Leaves without setGameOver, so gameoverTime is not set. battleFinished alone stops the updates
// and blocks a later victory or defeat, and makes a second call do nothing.
void BattleGameState::giveup()
{
    if (battleFinished)
        return;
    battleFinished = true;
    Zo::scheduleCallback(GIVEUP_FADE_DELAY_MS, [] {
        if (zokr::ZoCamera* camera = Zo::camera())
            camera->fade(GIVEUP_FADE_MS, 0xFF000000);
    });
    plat::SoundManager::stopMusic();
    // Called at once; it does not wait for the fade, which starts after 200 ms and takes another
    // 200.
    arranger->processGiveup(true);
}

} // namespace tav
