/*
 * Plays the raid result as a chain of phases: each gets a next function and the chain goes on when
 * that is called, at once if the phase has nothing to show. The constructor settles the HP that is
 * left, which later decides the gauge's end, the break stamp and the rescue request. create()
 * builds the title band with the gauge first, because the phases write into it, then queues the
 * phases and starts the chain. The drain phase ends through the gauge: its next waits in drained_
 * until the gauge calls back.
 */
#include "tav/battle/result/RaidRewardDialog.h"

#include "platform/app/CanvasSize.h"
#include "tav/battle/result/RaidBossHpSprite.h"
#include "tav/battle/result/ResultFormats.h"
#include "tav/battle/result/SupporterFollowStep.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/LocalData.h"
#include "tav/data/arguments/RaidRescueArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

// A 470 px column for the reward lines, ending 24 px before the canvas's right edge.
constexpr double LINES_X = plat::CanvasSize::width - 24 - 470;
constexpr double GAUGE_X = 20;
constexpr double GAUGE_Y = 96;

} // namespace

// The base gets the callback first, while arguments is still whole. reward_ and info_ refer to
// objects that arguments_ holds, so arguments_ must stay declared ahead of them, and both
// rewardData and info must be set.
RaidRewardDialog::RaidRewardDialog(Arguments arguments)
    : ResultScreen(arguments.callback)
    , arguments_(std::move(arguments))
    , reward_(*arguments_.rewardData)
    , info_(*arguments_.info)
{
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    // With 5000 HP at the start and 200 reported as left, the damage is 4800, even if the group
    // counts as fallen and the gauge runs to 0.
    damageValue_ = info_.totalHp() - arguments_.currentHp;
    // The server's verdict that the group fell holds for everything but the damage dealt.
    currentHp_ = reward_.isDefeatRaidBoss ? 0 : arguments_.currentHp;
    loadLocalePictures({"txt_reward", "txt_rankup2", "txt_rank", "txt_getcoin", "txt_getrank", "txt_ato",
        "txt_raidbossbattle2", "txt_break"});
    loadVoices("raid.clear");
    deck_ = std::make_unique<DeckExpStrip>(2, reward_.exp);
    items_ = std::make_unique<RewardItemStrip>(chain_, RewardItemStrip::present(reward_.items), reward_.isExcessFlags,
        reward_.normalItemCount, RewardItemStrip::Look{});
}

// A guild raid draws on the guild's members; any other raid, or one whose group is unknown, draws
// on the friend list. A missing list gives no candidates.
std::vector<std::shared_ptr<UserProfileData>> RaidRewardDialog::rescueCandidates() const
{
    const auto group = info_.raidGroup();
    const bool guild = group && group->guildRaidBattle;
    const auto& list = guild ? GuildDataWrapper::getGuildMember() : UserDataWrapper::wrapper.getFriendList();
    std::vector<std::shared_ptr<UserProfileData>> out;
    if (list)
        for (const auto& profile : *list)
            if (profile && !info_.existsUser(profile->encodedUid))
                out.push_back(profile);
    return out;
}

void RaidRewardDialog::create()
{
    CommonUIDesc::playUIVoice("raid.clear");
    backdrop(BACKDROP_COLOR);
    buildTitleBand();
    deck_->addTo(*this);
    deck_->slideIn();

    chain_
        .then("drain",
            [this](const auto& next) {
                // Stored before the gauge can run: its callback does nothing while drained_ is
                // empty, and the chain would stand still.
                drained_ = next;
                chain_.after(500, [this] {
                    SoundEffectDesc::play("laser");
                    hp_->setExecute(true);
                });
            })
        .then("defeatLogo", [this](const auto& next) { phaseDefeatLogo(next); })
        .then("damage", [this](const auto& next) { phaseShowDamage(next); })
        .then("reward",
            [this](const auto& next) { runRewardHeading(*band_, LINES_X, 470, reward_.rewardBoostValue, next); })
        .then("money",
            [this](const auto& next) {
                runCoins(*band_, LINES_X, 48, 470, reward_.money, CommonUIDesc::headlineFontName, HEADLINE_YELLOW, next);
            })
        .then("rankPoint", [this](const auto& next) { runRankPoints(*band_, LINES_X, 88, reward_.rankPoint, next); })
        .then("deckExp",
            [this](const auto& next) { runDeckExp(DECK_STEP_MS, true, [this, next] { phaseNotice(next); }); })
        .then("items",
            [this](const auto& next) { runItems(ResultFormats::prizeTypes(reward_.rewardTypes, info_.level()), next); })
        .then("evolution",
            [this](const auto& next) {
                runItemEvolution(arguments_.oldRobo, arguments_.newRobo, arguments_.newRoboFlag, next);
            })
        .then("follow",
            [this](const auto& next) {
                SupporterFollowStep::run(
                    chain_, reward_.supportedRecommendUserProfile, reward_.isMaxFollowNum, FOLLOW_LEAD_IN_MS, next);
            })
        .then("rescue", [this](const auto& next) { phaseRequestRescue(next); })
        .then("finish", [this](const auto&) { closingPrompt(); });
    chain_.start();
}

void RaidRewardDialog::buildTitleBand()
{
    ForeDrawingLayer fore;
    band_ = std::make_shared<zokr::ZoGroup>(0, 0);
    plat::Bitmap canvas(int(Zo::width), TITLE_HEIGHT, TITLE_COLOR);
    shade(canvas, {int(Zo::width) - 500, 0, 500, TITLE_HEIGHT}, 0x26000000);
    if (const auto title = loads_->get("txt_raidbossbattle2"))
        UiCanvas::stamp(canvas, *title, LayoutManager::LEFT_TOP, 20, 8);
    auto backing = std::make_shared<zokr::ZoSprite>(0, 0);
    backing->load(canvas);
    band_->add(backing);
    const auto boss = GameSetting::getRoboDef(info_.indicateBossId());
    band_->add(label("bossName",
        ResultFormats::fill(
            GameSetting::getUIText("raid.info.name"), boss ? boss->name : "", std::to_string(info_.level())),
        CommonUIDesc::gothicFontName, 32, 0xFFFFFFFF, &CommonUIDesc::GLOW_BLACK_THICK, GAUGE_X, 46, 560));
    hp_ = std::make_shared<RaidBossHpSprite>(info_.totalHp(), currentHp_, info_.totalMaxHp(), DRAIN_MS, guard([this] {
        // The member is cleared before the call, so a second call from the gauge finds nothing and
        // cannot run the following phase again. The move alone is not sure to leave it empty.
        if (const auto next = std::move(drained_)) {
            drained_ = nullptr;
            next();
        }
    }));
    hp_->x = GAUGE_X;
    hp_->y = GAUGE_Y;
    hp_->setup();
    hp_->setDrawingLayer(Zo::DRAWINGLAYER_FORE);
    band_->add(hp_);
    add(band_);
}

void RaidRewardDialog::phaseDefeatLogo(const ResultPhaseChain::Next& next)
{
    if (currentHp_ > 0) {
        next();
        return;
    }
    chain_.after(400, [this, next] {
        ForeDrawingLayer fore;
        break_ = std::make_shared<zokr::ZoSprite>(0, 0);
        if (const auto stamp = loads_->get("txt_break"))
            break_->load(*stamp);
        // The size is read after load(). The stamp's right edge meets the gauge's at 20 + 478 =
        // 498, and it is centred on the gauge's height: one 40 px high stands at 96 + 13 = 109.
        break_->x = GAUGE_X + RaidBossHpSprite::WIDTH - break_->width;
        break_->y = GAUGE_Y + (RaidBossHpSprite::HEIGHT - break_->height) / 2;
        band_->add(break_);
        break_->affect(zokr::ZoModel::AFFECTION_STAMP, 500, chain_.guard([next] {
            SoundEffectDesc::play("bang");
            next();
        }));
    });
}

void RaidRewardDialog::phaseShowDamage(const ResultPhaseChain::Next& next)
{
    chain_.after(800, [this, next] {
        ForeDrawingLayer fore;
        const std::string text = GameSetting::getUIText("raid.label.damage");
        auto caption = label("damageCaption", text, CommonUIDesc::gothicFontName, 20, 0xFFFFFFFF, nullptr, GAUGE_X,
            TITLE_HEIGHT - 40, 200);
        band_->add(caption);
        // The number follows the caption as long as the locale's caption runs.
        UiTextStyle style;
        style.font = CommonUIDesc::gothicFontName;
        style.size = 20;
        style.width = 200;
        // Measured with the caption's own font and size and capped at its 200 px field: a caption
        // 86 px wide puts the number at 20 + 86 + 10 = 116, and no caption pushes it beyond 230.
        const double after = std::min(200.0, UiTextFields::make(style, text)->textWidth()) + 10;
        band_->add(label("damage", CommonUIDesc::getNumStringCommas(damageValue_), CommonUIDesc::numberFontName, 26,
            0xFFFFF2B3, nullptr, GAUGE_X + after, TITLE_HEIGHT - 44, 300));
        SoundEffectDesc::play("bang");
        chain_.after(800, next);
    });
}

// Called at the end of the deck's experience, inside that phase, so the items wait until the
// notice hands back. Any flag value other than 1 skips it.
void RaidRewardDialog::phaseNotice(const ResultPhaseChain::Next& next)
{
    if (UserDataWrapper::wrapper.getNoticeFlag(NOTICE_ID) != 1) {
        next();
        return;
    }
    NoticeDialog::show(NOTICE_ID, 600, [next] {
        // The flag is set in the player's data first, and the value that returns is what the
        // server is sent. The reply handler is empty, and the chain goes on without waiting for an
        // answer.
        const int32_t value = UserDataWrapper::wrapper.setNoticeFlag(NOTICE_ID, 6, 2);
        HttpConnector::main().sendRequest(
            StrellPacketUtil::createWithInt(ServletConstants::PACKET_NOTICE_SET, std::vector<int32_t>{NOTICE_ID, value}),
            {});
        next();
    });
}

// A rescuer only sends thanks. The owner is asked only if the battle was not won, someone can be
// invited and the raid allows a rescue at the HP left after the verdict.
void RaidRewardDialog::phaseRequestRescue(const ResultPhaseChain::Next& next)
{
    if (!info_.isMaster()) {
        sendThanks(next);
        return;
    }
    auto candidates = rescueCandidates();
    if (arguments_.result == ServletConstants::BATTLERESULT_VICTORY || candidates.empty()
        || !info_.rescueEnabled(currentHp_)) {
        next();
        return;
    }
    chain_.after(RESCUE_DELAY_MS, [this, candidates = std::move(candidates), next] {
        RaidRescueArguments arguments;
        arguments.raidKey = info_.uniqueKey();
        arguments.candidates = candidates;
        // The dialog takes over next and holds the chain until it calls it, so next may be called
        // here only when no dialog opened.
        arguments.callback = next;
        const auto group = info_.raidGroup();
        arguments.isGuildRaid = group && group->guildRaidBattle;
        // Without the lobby's dialog there is nobody to ask: the screen goes on.
        if (!ZoUtil::pushDialog(RESCUE_DIALOG, arguments))
            next();
    });
}

// Counts the rescue for the owner in any case, but mails only an owner in a mutual follow. A
// profile that is not found sends no mail.
void RaidRewardDialog::sendThanks(const ResultPhaseChain::Next& next)
{
    UserDataWrapper& player = UserDataWrapper::wrapper;
    const int32_t master = info_.master();
    player.increaseFriendRescuedNum(master);
    const auto owner = player.getFriendUserProfileData(master);
    if (!owner || owner->followState != UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL) {
        next();
        return;
    }
    const std::string text = GameSetting::getUIText("raid.gratitude.message");
    // The name and the text are copied into the closure because it needs them when the reply
    // comes. A reply without a leading number does not equal 0, so that mail is not kept, yet
    // next() still runs.
    HttpConnector::main().sendRequest(StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_SEND_MSG,
                                          Value::list({Value::number(master), Value::number(0)}), Value::text(text)),
        chain_.guard([next, master, name = owner->playerName, text](const Value& reply) {
            // Only a mail the server took is kept among the sent ones.
            if (ResultFormats::replyCode(reply) == 0)
                if (const auto local = DataStorage::getLocalData()) {
                    local->addMyMailToLocalData(master, name, text, -1);
                    DataStorage::saveLocalData();
                }
            next();
        }));
}

} // namespace tav
