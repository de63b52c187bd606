// The gacha screen's draws: the request, the capsule animation, the result show and summary, the
// provisional loop of a redraw gacha, and applying a kept result to the player once.
#include "tav/gacha/GachaState.h"

#include "tav/common/NativeExtensions.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SkeletonSpriteLoader.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GachaDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GachaRewardData.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/gacha/GachaCanvas.h"
#include "tav/gacha/GachaResultDialog.h"
#include "tav/gacha/GachaResultDirect.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/SwipeableGroup.h"
#include "tav/ui/UiLoads.h"

#include "tanative/ane/AttributionTrackingConstants.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"

#include <set>

namespace tav {

using zokr::Zo;
using Track = tanative::AttributionTrackingConstants;
namespace gc = gachacanvas;

namespace {

// SHOW_MS and BOUND_MS count from the start of gachaView, the other three from the start of the
// single or multi animation.
constexpr int32_t SHOW_MS = 100;
constexpr int32_t BOUND_MS = 2000;
constexpr int32_t BEAM_MS = 1000;
constexpr int32_t OPEN_MS = 1800;
constexpr int32_t CHARGE_MS = 2600;

// Bit i belongs to item i: flags of 5, binary 101, mark items 0 and 2. Items from index 31 on get
// no bonus, which keeps the shift within range.
bool bonusAt(const GachaRewardData& reward, size_t i) { return i < 31 && (reward.bonusFlags >> i & 1) != 0; }

std::vector<std::shared_ptr<ItemParam>> itemsOf(const std::optional<std::vector<std::shared_ptr<ItemParam>>>& list)
{
    return list ? *list : std::vector<std::shared_ptr<ItemParam>>();
}

// A list that is absent or too short gives none, which is static so that the reference outlives
// the call. Otherwise the reference points into the list and lasts no longer than it.
const Value& valueAt(const std::optional<std::vector<Value>>& list, size_t i)
{
    static const Value none;
    return list && i < list->size() ? (*list)[i] : none;
}

} // namespace

// Judges the result by itself, without asking what the player owns: robos 7, 7, 9 give 1, 0, 1. A
// null item still gets an entry, so the marks line up with the items.
GachaState::Marks GachaState::provisionalMarks(const GachaDrawReply& reply)
{
    Marks marks;
    std::set<int32_t> seen;
    const auto items = itemsOf(reply.reward->items);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const bool robo = item && item->kind == ItemParam::KIND_ROBO;
        marks.first.push_back(robo && seen.insert(item->id).second ? 1 : 0);
        // Ids of other kinds count as seen too, so a robo that follows an item with its id isn't
        // marked.
        if (item)
            seen.insert(item->id);
        marks.second.push_back(bonusAt(*reply.reward, i) ? 1 : 0);
    }
    return marks;
}

void GachaState::playGachaCallback(const std::shared_ptr<GachaDataWrapper>& gacha)
{
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_PLAY_GACHA, gacha->getGachaID()),
        guard([this, gacha](const Value& value) {
            // The first parse, with false, is for reading the redraw flag. A provisional result
            // goes on with it and changes nothing on the player; a final one is parsed again with
            // true, as requestRedraw does for a kept result.
            const auto peek = GachaDrawReply::parse(value, false);
            if (peek.reward->redraw) {
                processRedraw(gacha, peek);
                return;
            }
            showFinal(gacha, GachaDrawReply::parse(value, true));
        }));
}

// Puts a kept or final result on the player, so it must run once per result. With marked set, it
// returns one new and one bonus mark for every item, null ones included, and appends the extras'
// marks to extraMarks_, which callers clear first. Without it the marks stay empty.
GachaState::Marks GachaState::applyFinal(const std::shared_ptr<GachaDataWrapper>& gacha, const GachaDrawReply& reply,
                                         bool marked)
{
    auto& user = UserDataWrapper::wrapper;
    const auto& reward = *reply.reward;
    NativeExtensions::trackEvent(Track::TRACK_GACHA_PLAY(gacha->getGachaID()));
    for (const auto& robo : reply.newRobo)
        if (robo)
            user.setRoboEvolution(*robo);
    Marks marks;
    const auto items = itemsOf(reward.items);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (marked) {
            // Tested before the item is applied, so that of two copies only the first is new.
            marks.first.push_back(item && item->kind == ItemParam::KIND_ROBO && !user.isAcquiredRobo(item->id) ? 1 : 0);
            marks.second.push_back(bonusAt(reward, i) ? 1 : 0);
        }
        if (item)
            user.addItem(*item, valueAt(reward.param, i));
    }
    charge(gacha, reward);
    if (reward.expense_ticket && reward.expense_ticket->num > 0) {
        // The count goes in negated: 3 spent tickets add -3. A ticket entry of 0 skips this block,
        // the end of the tutorial included.
        user.addGachaTicket(reward.expense_ticket->id, -reward.expense_ticket->num);
        // The tutorial ends with the first kept draw paid with tickets.
        if (const auto local = DataStorage::getLocalData(); local && local->tutorialMode) {
            NativeExtensions::trackEvent(Track::TRACK_TUTORIAL_END(), user.getUid());
            local->tutorialMode = false;
            DataStorage::saveLocalData();
        }
    }
    // The extras need both lists: without extraParam neither the items nor the evolutions in
    // newExtraRobo are applied.
    if (reward.extraItems && reward.extraParam) {
        const auto extras = *reward.extraItems;
        for (size_t i = 0; i < extras.size(); ++i) {
            if (marked)
                extraMarks_.push_back(extras[i] && extras[i]->kind == ItemParam::KIND_ROBO
                                              && !user.isAcquiredRobo(extras[i]->id)
                                          ? 1
                                          : 0);
            if (extras[i])
                user.addItem(*extras[i], valueAt(reward.extraParam, i));
        }
        for (const auto& robo : reply.newExtraRobo)
            if (robo)
                user.setRoboEvolution(*robo);
    }
    return marks;
}

// Picks one purse: charge metal when useOnlyChargeMetal says so, else metal for type 1, else
// money. An expense of 300 with 250 metal held is logged and takes 250; a balance of 0 takes
// nothing. The money branch passes the full expense.
void GachaState::charge(const std::shared_ptr<GachaDataWrapper>& gacha, const GachaRewardData& reward)
{
    if (reward.expense <= 0)
        return;
    auto& user = UserDataWrapper::wrapper;
    // The server has taken the charge already; a model that holds less than it (a balance that
    // drifted) pays what it holds rather than losing the draw's result.
    auto clamped = [&](int32_t held) {
        if (held < reward.expense)
            zokr::ZoLogger::writeDebugLog("GachaState: the charge " + std::to_string(reward.expense)
                                          + " exceeds the balance " + std::to_string(held));
        return std::min(held, reward.expense);
    };
    if (gacha->useOnlyChargeMetal()) {
        if (const int32_t paid = clamped(user.getChargeMetal()); paid > 0)
            user.consumeChargeMetal(paid);
    } else if (reward.type == 1) {
        if (const int32_t paid = clamped(user.getMetal()); paid > 0)
            user.consumeMetal(paid);
    } else {
        user.addMoney(-reward.expense);
    }
}

// notice_ drops to -1 once the flag is set in the model and sent to the server, so later draws
// skip both. The reply isn't needed, hence the null callback.
void GachaState::clearNotice()
{
    if (notice_ < 0)
        return;
    // The notice found on entry is the one cleared, wherever it stands.
    UserDataWrapper::wrapper.setNoticeFlag(notice_, 0, NOTICE_DONE);
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_NOTICE_SET, std::vector<int32_t>{notice_, NOTICE_DONE}),
        nullptr);
    notice_ = -1;
}

// The result is applied before the animation starts, so the marks are ready in lastMarks_ and
// extraMarks_ by the time the show and the summary read them. Touch stays blocked until gachaView
// calls back, after the flash.
void GachaState::showFinal(const std::shared_ptr<GachaDataWrapper>& gacha, const GachaDrawReply& reply)
{
    extraMarks_.clear();
    lastMarks_ = applyFinal(gacha, reply, true);
    Zo::setMouseDownDisabled(true);
    gachaView(gacha, guard([this, gacha, reply] {
        Zo::setMouseDownDisabled(false);
        GachaResultDirect::show(gacha, reply.oldRobo, reply.newRobo, lastMarks_.first, lastMarks_.second,
                                reply.reward->decisionGachaNumber, false,
                                guard([this, gacha, reply](int) { closeFinal(gacha, reply); }));
    }));
    clearNotice();
}

// Hides a change of the screen under a black cover: atFull runs at 600 ms, halfway through the
// 1200 ms fade, and atEnd when the cover is gone. Touch is freed before atEnd, so that a dialog
// opened there can be used. atEnd may be empty, atFull must be callable.
void GachaState::coverThen(std::function<void()> atFull, std::function<void()> atEnd)
{
    auto cover = fullScreen(0xFF000000);
    Zo::setMouseDownDisabled(true);
    Zo::scheduleCallback(COVER_FULL_MS, guard(std::move(atFull)));
    cover->affect(zokr::ZoModel::AFFECTION_ALPHA_RECIPRO_FAST_FADEIN_MIDDLE, COVER_MS,
                  guard([this, cover, atEnd = std::move(atEnd)] {
                      remove(cover);
                      cover->dispose();
                      Zo::setMouseDownDisabled(false);
                      if (atEnd)
                          atEnd();
                  }));
}

void GachaState::closeFinal(const std::shared_ptr<GachaDataWrapper>& gacha, const GachaDrawReply& reply)
{
    coverThen(
        [this, gacha, reply] {
            // The count is raised first, so the refresh at the end of updateGachaList runs with
            // the new number in the model.
            UserDataWrapper::wrapper.increaseGachaPlayCount(gacha->getGachaID());
            if (reply.gachaList)
                updateGachaList(*reply.gachaList);
            removePlayingBg();
        },
        [this, reply] {
            const auto& reward = *reply.reward;
            std::vector<std::pair<int, std::string>> messages;
            const auto extras = itemsOf(reward.extraItems);
            // Ten robos, or one with extras, go through the summary dialog, and the messages wait
            // for its callback. A single robo without extras has no summary and goes straight to
            // the messages.
            if (reply.newRobo.size() > 1 || !extras.empty()) {
                if (reward.existsSendMailItem)
                    messages.emplace_back(MessageDialog::TYPE_MESSAGE, "gacha.message.mail");
                if (reward.decisionFlag)
                    messages.emplace_back(MessageDialog::TYPE_GACHA_LUCKYCHANCE, "gacha.message.luckychance");
                if (reward.sendExternalPresentCode)
                    messages.emplace_back(MessageDialog::TYPE_MESSAGE, "excode.dialog.message");
                GachaResultDialog::show(reply.oldRobo, reply.newRobo, lastMarks_.first, extras, reply.oldExtraRobo,
                                        reply.newExtraRobo, extraMarks_,
                                        guard([this, messages] { showMessages(messages); }));
                return;
            }
            if (reward.sendExternalPresentCode)
                messages.emplace_back(MessageDialog::TYPE_MESSAGE, "excode.dialog.message");
            showMessages(std::move(messages));
        });
}

// One round of the redraw loop: play, show the result, hand the answer to requestRedraw, which
// comes back here on 0. The player's data isn't touched, and the marks travel in the callback
// instead of lastMarks_, which belongs to final draws.
void GachaState::processRedraw(const std::shared_ptr<GachaDataWrapper>& gacha, const GachaDrawReply& reply)
{
    const Marks marks = provisionalMarks(reply);
    Zo::setMouseDownDisabled(true);
    gachaView(gacha, guard([this, gacha, reply, marks] {
        Zo::setMouseDownDisabled(false);
        GachaResultDirect::show(gacha, reply.oldRobo, reply.newRobo, marks.first, marks.second, -1, true,
                                guard([this, gacha](int answer) { requestRedraw(gacha, answer); }));
    }));
}

void GachaState::requestRedraw(const std::shared_ptr<GachaDataWrapper>& gacha, int answer)
{
    // No global touch block while the reply is awaited: the connection's loading dialog holds the
    // input, and its retry dialog must stay usable.
    if (answer == 0) {
        HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_PLAY_GACHA_REDRAW),
                                          guard([this, gacha](const Value& value) {
                                              processRedraw(gacha, GachaDrawReply::parse(value, false));
                                          }));
        return;
    }
    HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_PLAY_GACHA_DECIDE),
                                      guard([this, gacha](const Value& value) {
                                          // Only now is the result applied, from the reply to the
                                          // decision and not from the provisional one shown
                                          // before. No marks are asked for, since closeKept opens
                                          // no summary.
                                          const auto reply = GachaDrawReply::parse(value, true);
                                          extraMarks_.clear();
                                          applyFinal(gacha, reply, false);
                                          clearNotice();
                                          UserDataWrapper::wrapper.increaseGachaPlayCount(gacha->getGachaID());
                                          if (reply.gachaList)
                                              updateGachaList(*reply.gachaList);
                                          closeKept(reply);
                                      }));
}

void GachaState::closeKept(const GachaDrawReply& reply)
{
    coverThen([this] { removePlayingBg(); },
              [this, reply] {
                  std::vector<std::pair<int, std::string>> messages;
                  if (reply.reward->existsSendMailItem)
                      messages.emplace_back(MessageDialog::TYPE_MESSAGE, "gacha.message.mail");
                  if (reply.reward->sendExternalPresentCode)
                      messages.emplace_back(MessageDialog::TYPE_MESSAGE, "excode.dialog.message");
                  showMessages(std::move(messages));
              });
}

// Shows the first message and hands the rest to its callback, so they come one by one: a list of
// mail and code becomes code alone, then an empty list that ends the chain.
void GachaState::showMessages(std::vector<std::pair<int, std::string>> messages)
{
    if (messages.empty())
        return;
    // A copy, since the next line erases the entry that a reference would point to.
    const auto [kind, key] = messages.front();
    messages.erase(messages.begin());
    MessageDialog::show(kind, GameSetting::getUIText(key),
                        guard([this, messages = std::move(messages)](int) { showMessages(messages); }));
}

std::shared_ptr<zokr::ZoSprite> GachaState::fullScreen(uint32_t color)
{
    ForeDrawingLayer fore;
    auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
    sprite->load(plat::Bitmap(int(Zo::width), int(Zo::height), color));
    add(sprite);
    return sprite;
}

void GachaState::removePlayingBg()
{
    if (!playingBg_)
        return;
    remove(playingBg_);
    playingBg_->dispose();
    playingBg_.reset();
}

// Runs as a chain: the start animation leads to started, the single or multi animation to done,
// and done to a 600 ms flash after which callback runs. The cover and the sounds are timed
// separately alongside it. The caller blocks touch beforehand and frees it in callback.
void GachaState::gachaView(const std::shared_ptr<GachaDataWrapper>& gacha, std::function<void()> callback)
{
    CommonUIDesc::playUIVoice("gacha");
    // Between the rounds of a redraw the background stays, visible already, and isn't built twice.
    if (!playingBg_) {
        const int32_t saved = Zo::defaultDrawingLayer;
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
        plat::Bitmap canvas(PLAYING_WIDTH, PLAYING_HEIGHT, 0xFF101828);
        if (const auto bg = loads_->get("bg_gacha"))
            gc::drawAt(canvas, *bg, (PLAYING_WIDTH - bg->width()) / 2.0, (PLAYING_HEIGHT - bg->height()) / 2.0);
        canvas.copyPixels(plat::Bitmap(PLAYING_WIDTH, PLAYING_HEIGHT, PLAYING_VEIL_COLOR),
                          plat::PixelRect{0, 0, PLAYING_WIDTH, PLAYING_HEIGHT}, 0, 0, true);
        playingBg_ = std::make_shared<zokr::ZoSprite>((Zo::width - PLAYING_WIDTH) / 2, (Zo::height - PLAYING_HEIGHT) / 2);
        playingBg_->load(canvas);
        playingBg_->visible = false;
        Zo::defaultDrawingLayer = saved;
        // Over the panels and the header, under the display-list layer.
        add(playingBg_);
        // The new background was added last, so the capsule's group has to move past it to the end
        // to be drawn over it.
        moveIndexToEnd(gachaGroup_);
    }
    // coverThen won't do here: it would free touch after 1200 ms, while the animation may still be
    // running.
    auto cover = fullScreen(0xFF000000);
    Zo::scheduleCallback(COVER_FULL_MS, guard([this] {
        if (playingBg_)
            playingBg_->visible = true;
    }));
    cover->affect(zokr::ZoModel::AFFECTION_ALPHA_RECIPRO_FAST_FADEIN_MIDDLE, COVER_MS, guard([this, cover] {
        remove(cover);
        cover->dispose();
    }));

    const std::string anime = gacha->getPlayNum() == 1 ? "single" : "multi";
    capsule_ = SkeletonSpriteLoader::loadEffectByPath(CAPSULE_FILE);
    capsule_->width = CAPSULE_SIZE;
    capsule_->height = CAPSULE_SIZE;
    // The skeleton's origin is its middle.
    capsule_->x = Zo::width / 2;
    capsule_->y = Zo::height / 2;
    capsule_->visible = false;
    gachaGroup_->add(capsule_);
    // The capsule goes before the flash starts, and its pointer is cleared for the delayed
    // callbacks that test it.
    auto done = guard([this, callback] {
        if (capsule_) {
            gachaGroup_->remove(capsule_);
            capsule_->dispose();
            capsule_.reset();
        }
        auto flash = fullScreen(0xFFFFFFFF);
        flash->affect(zokr::ZoModel::AFFECTION_ALPHA_INV_TIMER, FLASH_MS, guard([this, flash, callback] {
            remove(flash);
            flash->dispose();
            if (callback)
                callback();
        }));
    });
    auto started = guard([this, anime, done] {
        // These sounds are set off once the second animation begins, so the length of the first
        // doesn't shift them against it.
        Zo::scheduleCallback(BEAM_MS, [] { SoundEffectDesc::play("beam2"); });
        Zo::scheduleCallback(OPEN_MS, [] { SoundEffectDesc::play("open"); });
        Zo::scheduleCallback(CHARGE_MS, [] { SoundEffectDesc::play("charge"); });
        // An animation the file lacks ends at once rather than holding the draw.
        if (!capsule_ || !capsule_->playAnime(anime, -1, done))
            Zo::scheduleCallback(1, done);
    });
    if (!capsule_->playAnime("start", -1, started))
        Zo::scheduleCallback(1, started);
    // Keeps the capsule hidden for the first 100 ms. With both animations missing it's gone after
    // about 2 ms, hence the test.
    Zo::scheduleCallback(SHOW_MS, guard([this] {
        if (capsule_)
            capsule_->visible = true;
        SoundEffectDesc::play("laser");
    }));
    Zo::scheduleCallback(BOUND_MS, [] { SoundEffectDesc::play("bound_metal"); });
}

} // namespace tav
