// The battle screen's construction: the mode object, the planet, the player's values and every
// counted load.
#include "tav/battle/BattleGameState.h"

#include "tav/battle/BattleGameStateInternal.h"
#include "tav/battle/EnergyPanel.h"
#include "tav/battle/GhostBattleArranger.h"
#include "tav/battle/RaidBattleArranger.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/RoboStatusPanel.h"
#include "tav/battle/SingleBattleArranger.h"
#include "tav/common/CommonRoboSprite.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SkeletonSpriteLoader.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/data/BattleDemo.h"
#include "tav/data/arguments/BattleArguments.h"
#include "tav/data/arguments/IntroDemoArguments.h"
#include "tav/data/arguments/OutroDemoArguments.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/Value.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/text/ZoText.h"

#include "platform/displaylist/DisplayContainer.h"
#include "platform/displaylist/DisplayShape.h"

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

namespace tav {

using zokr::Zo;

namespace {

// The stream of what is only seen is seeded apart from the rules', so that neither follows the other.
constexpr uint64_t LOOKS_SEED_SALT = 0x6C6F6F6B73ULL;

// Seeds for battles that were given none: with a base set, the seed depends only on the base and
// on how many such battles have been made since.
struct UnseededBattles {
    std::optional<uint64_t> base;
    uint64_t made = 0;
};

UnseededBattles& unseeded()
{
    static UnseededBattles battles;
    return battles;
}

// An explicit seed wins and does not advance the count. Next comes the base with the battle's
// number, which starts at 1 because of the pre-increment, and last the random device.
uint64_t seedOf(std::optional<uint64_t> seed)
{
    if (seed)
        return *seed;
    if (auto& battles = unseeded(); battles.base) {
        // splitmix64's step, so that neighbouring battles' seeds share no bits.
        uint64_t z = *battles.base + ++battles.made * 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::random_device device;
    // Each call of the device yields 32 bits, so two are joined to fill the seed.
    return (uint64_t(device()) << 32) | device();
}

// The constructor needs this value for view_ before its body has copied the local data into the
// static switches, so it is read here directly. Without local data the static switch decides.
bool localBlurFilterOff()
{
    const auto local = DataStorage::getLocalData();
    return local ? local->blurFilterOff : BattleGameState::blurFilterOff;
}

} // namespace

RoboArt battle_internal::artOf(const RoboDef& def)
{
    return RoboArt{def.id, def.rsrc, def.scale, def.weaponId};
}

// Missing definitions and negative values both give 0, so callers can use the result as a count.
int32_t battle_internal::drawCardMax()
{
    const auto& def = GameSetting::def;
    return def && def->rule ? std::max<int32_t>(0, def->rule->drawCardMax) : 0;
}

// All or nothing: one element that is not a number discards the whole list. An empty list gives an
// empty vector, which is different from no value.
std::optional<std::vector<int32_t>> battle_internal::intsOf(const Value& value)
{
    if (!value.isList())
        return std::nullopt;
    std::vector<int32_t> ints;
    for (const Value& element : value.asList()) {
        if (!element.isNumber())
            return std::nullopt;
        ints.push_back(int32_t(element.asNumber()));
    }
    return ints;
}

// A robo without a positive rsrc uses its own id as the face number.
int32_t battle_internal::faceOf(const RoboDef& def)
{
    return def.rsrc > 0 ? def.rsrc : def.id;
}

// `counted` is a factory: calling it registers one load and returns the function that reports its
// end. It is called while the callback is being built, so a load is registered before it is
// requested.
void battle_internal::preloadSummons(const RoboDef& def, const std::function<std::function<void()>()>& counted)
{
    for (int32_t skillId : def.skills.value_or(std::vector<int32_t>{})) {
        const auto skill = GameSetting::getSkillDef(skillId);
        // The test for an empty list is needed by front() in the slash summon branch.
        if (!skill || !skill->typeParam || skill->typeParam->empty())
            continue;
        if (skill->type == SkillDef::TYPE_SUMMON_ALL) {
            // This type loads every robo in its list, tinted with that robo's enemy colours. The
            // slash summon below loads only the first one, without a filter.
            for (int32_t id : *skill->typeParam)
                if (const auto summoned = GameSetting::getRoboDef(id))
                    CommonRoboSprite::preload(artOf(*summoned), [done = counted()](const auto&) { done(); },
                                              plat::BitmapFilter(BattleGameState::createColorMatrixFilter(summoned->enemyHSB)));
        } else if (skill->type == SkillDef::TYPE_SLASH_SUMMON) {
            if (const auto summoned = GameSetting::getRoboDef(skill->typeParam->front()))
                CommonRoboSprite::preload(artOf(*summoned), [done = counted()](const auto&) { done(); }, std::nullopt);
        }
    }
}

// Also restarts the count, so setting the same base again repeats the same series of seeds.
// Passing no base goes back to the random device.
void BattleGameState::seedUnseededBattles(std::optional<uint64_t> base)
{
    unseeded() = {base, 0};
}

// Both streams of the field come from one seed, so a known seed repeats what the rules draw as
// well as what is only seen. The body then runs in a fixed order, because later steps read what
// earlier ones have set.
BattleGameState::BattleGameState(const BattleArguments& args, std::optional<uint64_t> seed)
    : seed_(seedOf(seed))
    , view_(localBlurFilterOff())
    , field_(view_, seed_, seed_ ^ LOOKS_SEED_SALT)
{
    // Tested before the frame rate and the shared resource manager are changed. The steps below
    // dereference both pointers without asking again.
    if (!args.zonedef || !args.deckData)
        throw std::invalid_argument("A battle needs a zone and a dealt deck.");
    Zo::updateFramerate(60);
    RsrcManager& rsrc = RsrcManager::getInstance();
    rsrc.finishLoading();
    // Stays on for the field's and view's setup and for the deck and effect loads, and goes off
    // before the music and HUD pictures are requested.
    rsrc.setPreloadMode(true);
    rsrc.setDummyMode(false);
    // Without local data the switches keep the values they already had. They must be settled
    // before field_.options copies two of them.
    if (const auto local = DataStorage::getLocalData()) {
        idlingAnimeOff = local->idlingAnimeOff;
        blurFilterOff = local->blurFilterOff;
        lineEffectOff = local->lineEffectOff;
    }
    field_.options.idlingAnimeOff = idlingAnimeOff;
    field_.options.lineEffectOff = lineEffectOff;
    cardCombineSound = SoundEffectDesc::createSound("upgrade");
    zonedef = args.zonedef;
    campaignIndex = args.index;
    deckData = args.deckData;
    supporter = args.supporter;

    FieldLayers& layers = view_.layers;
    // The screen stacks the layers among its own pieces, so the view's root holds none of them.
    layers.root->removeAll();
    sortableSpriteGroup = layers.sortable;
    sortableLayerContainer = layers.sortable->container;
    effectSpriteGroup = layers.effect;
    effectLayerContainer = layers.effect->container;
    blendAddShape = layers.blendAdd;
    // A second group over the container the sortable group already uses, so sprites of both end up
    // in the same layer.
    fixedSortableSpriteGroup = std::make_shared<ZoDisplaySpriteGroup>(sortableLayerContainer);
    layers.shareSortable(fixedSortableSpriteGroup);
    groundConditionGroup = layers.ground;
    cardGroup = std::make_shared<zokr::ZoGroup>();
    markerGroup = layers.marker;
    countTimeGroup = layers.countTime;
    indicatorGroup = layers.indicator;
    abilityIconGroup = layers.abilityIcon;
    bgSprite_ = std::make_shared<zokr::ZoSprite>();

    // chooseMode comes first because it makes the arranger and sets campaigndef or the raid and
    // ghost data. readPlayerValues passes the deck's rates to that arranger and sets
    // battleBonusTime, which the clock labels then add to the limit.
    chooseMode(args);
    readPlayerValues();
    makeClockLabels();
    field_.setup(*this);
    view_.setup(field_);
    chooseMusic();
    loadDeckRobos();
    loadEffects();
    rsrc.setPreloadMode(false);
    rsrc.loadMP3(battle_internal::musicPath(musicIndex), counted("music:" + std::to_string(musicIndex), [](const auto&) { }));
    loadUI("cardframe", [this](const auto& picture) { cardFramePicture_ = picture; });
    for (size_t i = 0; i < supporterPlates_.size(); ++i)
        loadLocaleUI("mat_support" + std::to_string(i), [this, i](const auto& picture) { supporterPlates_[i] = picture; });
    loadBackground();
    energyPanel_ = EnergyPanel::create();
    // Uses the field's rules stream, so the same seed puts the supporter's card in the same place.
    // It has to precede makeDemos, which asks the deck for its leader.
    deck.setup(*deckData, supporter, field_.rules);
    makeDemos();
    loadSupporter();
    skillChainSprite_ = SkeletonSpriteLoader::loadEffectByPath("rsrc/other/chain.png");
    cardDrawTimerSprite_ = SkeletonSpriteLoader::loadEffectByPath("rsrc/other/cardgear.png");
    loadUIVoice("zone.hurryup");
    loadUIVoice("zone.use.change");
    // The meteor's and the time stop's announcements, which the mode plays when an item is used.
    loadUIVoice("zone.use.missile");
    loadUIVoice("zone.use.timestop");
    loadBattleVoices();
}

BattleGameState::~BattleGameState() = default;

std::string battle_internal::musicPath(int32_t index)
{
    return "rsrc/music/battle_a" + std::to_string(index) + ".mp3";
}

// ---- construction ----

void BattleGameState::chooseMode(const BattleArguments& args)
{
    // Raid data takes precedence over ghost data, and a campaign is fought only when neither is
    // given. campaigndef is set only in that last branch, and later steps test it to tell the
    // modes apart. The planet stays -1 for raids, ghosts and zones that belong to no planet.
    int32_t planet = -1;
    if (args.raidInfoWrapper) {
        raidBattle = true;
        raidInfoWrapper = args.raidInfoWrapper;
        arranger = std::make_shared<RaidBattleArranger>(raidInfoWrapper, args.escapeEnemys);
    } else if (args.ghostData) {
        ghostBattle = true;
        ghostData = args.ghostData;
        arranger = std::make_shared<GhostBattleArranger>(ghostData);
    } else {
        campaigndef = zonedef->campaign(int32_t(campaignIndex));
        // An unknown campaign index ends the construction here, since the music choice and the
        // arranger setup rely on the record.
        if (!campaigndef)
            throw std::invalid_argument("Zone " + std::to_string(zonedef->id) + " has no campaign "
                                        + std::to_string(campaignIndex) + ".");
        // A campaign without waves of its own fights those of the zone's first; the record keeps them.
        if (!campaigndef->hasWaves())
            if (auto first = zonedef->campaign(0))
                campaigndef->waves = first->waves;
        arranger = std::make_shared<SingleBattleArranger>(zonedef, campaignIndex, args.escapeEnemys);
        if (campaigndef->tutorial > 0)
            tutorial = TutorialContext::createContext(uint32_t(campaigndef->tutorial));
        guideId = campaigndef->guide;
        if (Zo::isLocaleTovanel() && guideId > 0)
            loadLocaleImage("guide" + std::to_string(guideId));
        if (auto found = PlanetDefWrapper::getPlanetDataFromZoneId(zonedef->id))
            planet = found->getId();
    }
    UserDataWrapper::wrapper.setCurrentPlanetId(planet);
}

void BattleGameState::readPlayerValues()
{
    UserDataWrapper& player = UserDataWrapper::wrapper;
    drawInterval = player.getDrawInterval();
    roboStatusPanel_ = std::make_shared<RoboStatusPanel>(*this);
    // Must be read before the rates below, which are all worked out from these wrappers together
    // with the robos.
    reinforcedRoboWrappers = player.getReinforcedRoboWrappers(ghostBattle, raidBattle);

    const auto robos = deckData->robos.value_or(std::vector<std::shared_ptr<RoboData>>{});
    arranger->setDeckStatusRate(GameSetting::getDeckPowerRate(reinforcedRoboWrappers, robos),
                                GameSetting::getDeckHpRate(reinforcedRoboWrappers, robos));
    // chooseMode sets ghostData only in a ghost battle, so the opposing deck's rates are passed on
    // only there.
    if (ghostData) {
        const auto ghostRobos = ghostData->robos.value_or(std::vector<std::shared_ptr<BattleRoboData>>{});
        arranger->setGhostDeckStatusRate(GameSetting::getGhostDeckPowerRate(reinforcedRoboWrappers, ghostRobos),
                                         GameSetting::getGhostDeckHpRate(reinforcedRoboWrappers, ghostRobos));
    }
    initEnergyRate = GameSetting::getInitEnergyRate(reinforcedRoboWrappers, robos);
    // Counted in seconds: initTimeCountLabel adds it to the time limit.
    battleBonusTime = GameSetting::getBattleTimeLimit(reinforcedRoboWrappers, robos);
}

// When there is a campaign it alone decides: a time attack needs a limit above 0, while countTime
// is enough by itself. Otherwise a raid with a positive limit is timed, and a ghost battle never
// is.
bool BattleGameState::isTimedBattle() const
{
    if (campaigndef)
        return (campaigndef->type == CampaignDef::TYPE_TIMEATTACK && campaigndef->timelimit > 0)
            || campaigndef->countTime;
    return raidInfoWrapper && raidInfoWrapper->timelimit() > 0;
}

// In an untimed battle the three labels stay null, which is how initTimeCountLabel knows that
// there is no clock.
void BattleGameState::makeClockLabels()
{
    if (!isTimedBattle())
        return;
    // The clock is split into minutes, seconds and hundredths. Texts and widths are matched to the
    // labels by index, so the arrays must keep the length of clockLabels_.
    const char* texts[] = {"00", ":00", ".00"};
    const unsigned widths[] = {50, 50, 100};
    for (size_t i = 0; i < clockLabels_.size(); ++i) {
        auto label = std::make_shared<zokr::ZoText>(0, 0, CommonUIDesc::secondFontMiddleZo, texts[i], widths[i]);
        label->color(0xFFFFFFFF);
        clockLabels_[i] = label;
    }
    LayoutManager::align(*clockLabels_[0], LayoutManager::CENTER_TOP, -50, 80, 50, 27);
    // Only the first label is aligned to the screen; the others follow from it, at 42 and 42 + 48
    // = 90 to its right. Moving the first therefore moves the whole clock.
    clockLabels_[1]->make(clockLabels_[0]->x + 42, clockLabels_[0]->y);
    clockLabels_[2]->make(clockLabels_[1]->x + 48, clockLabels_[0]->y);
    initTimeCountLabel();
}

void BattleGameState::initTimeCountLabel()
{
    // The labels are made together, so testing the first one answers for all three.
    if (!clockLabels_[0])
        return;
    auto twoDigits = [](int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    int32_t minutes = 0, seconds = 0;
    const bool countUp = campaigndef && campaigndef->countTime;
    if (!countUp) {
        // A limit of 90 with a bonus of 5 gives 95, shown as 01:35.00. Without a campaign the
        // labels exist only because a raid has a limit, so raidInfoWrapper is set here. A clock
        // that counts up ignores the limit and starts from zero.
        const int32_t limit = (campaigndef ? campaigndef->timelimit : raidInfoWrapper->timelimit()) + battleBonusTime;
        minutes = limit / 60;
        seconds = limit % 60;
    }
    clockLabels_[0]->text(twoDigits(minutes));
    clockLabels_[1]->text(":" + twoDigits(seconds));
    clockLabels_[2]->text(".00");
    for (const auto& label : clockLabels_) {
        if (countUp)
            label->color(getCountTimeColor(0));
        // The labels are prepared but start out hidden.
        label->setVisible(false);
    }
}

void BattleGameState::chooseMusic()
{
    // Index 0 is a valid raid track; only a negative one falls back to RAID_MUSIC. The last branch
    // relies on chooseMode having set campaigndef whenever the battle is neither raid nor ghost.
    if (raidBattle)
        musicIndex = raidInfoWrapper->musicIndex() >= 0 ? raidInfoWrapper->musicIndex() : RAID_MUSIC;
    else if (ghostBattle)
        musicIndex = MATCH_MUSIC;
    else
        musicIndex = campaigndef->musicNumber(zonedef->id);
}

// An id without a definition is logged and skipped, so one bad entry does not stop the battle from
// loading. `as` only names the caller in that log line.
void BattleGameState::loadRoboArt(int32_t roboId, const std::string& as)
{
    const auto def = GameSetting::getRoboDef(roboId);
    if (!def) {
        zokr::ZoLogger::writeDebugLog("BattleGameState: no robo " + std::to_string(roboId) + " to load for the " + as);
        return;
    }
    const std::string id = std::to_string(def->id);
    RsrcManager::getInstance().loadCard(def->id, counted("card:" + id, [](const auto&) { }));
    CommonRoboSprite::preload(battle_internal::artOf(*def), counted("sprite:" + id, [](const auto&) { }), std::nullopt);
    // The face goes by its own number, which can differ from the robo's id, so its load key is
    // built from that number.
    const int32_t face = battle_internal::faceOf(*def);
    RsrcManager::loadFace(face, counted("face:" + std::to_string(face), [](const auto&) { }));
    if (!def->skills)
        return;
    for (int32_t skillId : *def->skills) {
        const auto skill = GameSetting::getSkillDef(skillId);
        // Only slash summons are followed here. The summoned robo gets its sprite alone, without
        // card or face.
        if (!skill || skill->type != SKILLTYPE_SLASH_SUMMON || !skill->typeParam || skill->typeParam->empty())
            continue;
        if (const auto summoned = GameSetting::getRoboDef(skill->typeParam->front()))
            CommonRoboSprite::preload(battle_internal::artOf(*summoned),
                                      counted("sprite:" + std::to_string(summoned->id), [](const auto&) { }),
                                      std::nullopt);
    }
}

void BattleGameState::loadDeckRobos()
{
    for (const auto& robo : deckData->robos.value_or(std::vector<std::shared_ptr<RoboData>>{}))
        if (robo)
            loadRoboArt(robo->roboId, "deck");
}

void BattleGameState::loadEffects()
{
    loadUI("sacrifice_fire", [](const auto&) { });
    for (const char* path : {"rsrc/effect/eff_skillstart.png", "rsrc/effect/eff_skillready.png",
                             "rsrc/effect/backpack_01.png", "rsrc/effect/treasurebox.png",
                             "rsrc/effect/eff_runsmoke.png"})
        RsrcManager::loadArmature(path, counted(std::string("armature:") + path, [](const auto&) { }));
}

void BattleGameState::loadBackground()
{
    // A zone with field 0 is fought on the current planet of the local data; without local data
    // the number stays 0.
    fieldId = zonedef->fieldId;
    if (fieldId == 0) {
        const auto local = DataStorage::getLocalData();
        fieldId = local ? local->getCurrentPlanetId() : 0;
    }
    // The callback holds the sprite weakly, so a load still under way does not keep it alive. This
    // load is not counted either: isLoaded asks the sprite itself.
    std::weak_ptr<zokr::ZoSprite> sprite = bgSprite_;
    const int32_t field = fieldId;
    RsrcManager::loadBg(field, guard([this, sprite, field](const RsrcManager::Picture& picture) {
        auto bg = sprite.lock();
        if (!bg || bg->disposed || !picture)
            return;
        // The picture is stored in a member first and the sprite loads from there, because
        // unloadBg gives up the loader's picture at the end of this callback.
        bgCanvas_ = *picture;
        bg->load(*bgCanvas_);
        bg->drawingLayer = Zo::DRAWINGLAYER_BACK;
        LayoutManager::align(*bg, LayoutManager::CENTER_MIDDLE);
        RsrcManager::unloadBg(field);
    }));
}

void BattleGameState::makeDemos()
{
    IntroDemoArguments intro;
    intro.zone = zonedef;
    intro.campaign = campaigndef;
    const auto leader = deck.getLeaderRobo();
    // An empty deck has no leader, and the demos then get robo id 0.
    intro.leaderRoboId = leader ? leader->roboId : 0;
    intro.oppGhostData = ghostData;
    intro.raidInfoWrapper = raidInfoWrapper;
    std::shared_ptr<TalkDef> outroTalk;
    if (campaigndef) {
        const bool cleared = UserDataWrapper::wrapper.isClearedCampaign(zonedef->id, int32_t(campaignIndex));
        // Drops a talk meant for the first clear only once the campaign has been cleared; on the
        // first attempt, or without that mark, the talk is kept.
        auto talk = [cleared](const std::shared_ptr<TalkDef>& def) {
            return def && def->firstClearOnly && cleared ? nullptr : def;
        };
        intro.talk = talk(campaigndef->introTalk);
        outroTalk = talk(campaigndef->outroTalk);
    }
    // The intro is made in every mode, even with no talk. The outro needs a campaign and a talk
    // that survived the test above, so outroPanel_ may stay null.
    introPanel_ = battle_internal::makeDemo(INTRO_PANEL, intro);
    if (campaigndef && outroTalk) {
        OutroDemoArguments outro;
        outro.zone = intro.zone;
        outro.campaign = intro.campaign;
        outro.talk = outroTalk;
        outro.leaderRoboId = intro.leaderRoboId;
        outroPanel_ = battle_internal::makeDemo(OUTRO_PANEL, outro);
    }
}

void BattleGameState::loadSupporter()
{
    if (!supporter)
        return;
    // Loaded whenever a supporter was passed in, even if the deck was too short for its card to be
    // mixed in.
    loadRoboArt(supporter->leaderRoboId, "supporter");
    loadUIVoice("zone.supporter");
}

void BattleGameState::loadBattleVoices()
{
    // The ids are first gathered from the deck, the campaign waves, the ghost's robos and the
    // raid, and the voices are loaded afterwards. The set drops repeats, so a robo that appears in
    // five waves is handled once, while the vector keeps the order of first appearance.
    std::vector<int32_t> ids;
    std::set<int32_t> seen;
    auto take = [&](int32_t id) {
        if (seen.insert(id).second)
            ids.push_back(id);
    };
    auto takeWaves = [&](const std::optional<std::vector<std::shared_ptr<CampaignWaveParam>>>& waves) {
        for (const auto& wave : waves.value_or(std::vector<std::shared_ptr<CampaignWaveParam>>{}))
            if (wave && wave->enemies)
                for (const auto& enemy : *wave->enemies)
                    if (enemy)
                        take(enemy->roboId);
    };
    for (const auto& robo : deckData->robos.value_or(std::vector<std::shared_ptr<RoboData>>{}))
        if (robo)
            take(robo->roboId);
    if (campaigndef)
        takeWaves(campaigndef->waves);
    if (ghostData && ghostData->robos)
        for (const auto& robo : *ghostData->robos)
            if (robo)
                take(robo->roboId);
    if (raidInfoWrapper) {
        // The boss is taken by its own id, apart from the enemies of the raid's waves.
        take(raidInfoWrapper->bossId());
        takeWaves(raidInfoWrapper->waves());
    }
    for (int32_t id : ids) {
        const auto def = GameSetting::getRoboDef(id);
        // Ids come from several sources, and one without a definition is passed over without a log
        // entry.
        if (!def)
            continue;
        for (const auto* list : {&def->skillReadyVoiceIds, &def->skillFireVoiceIds})
            for (int32_t voice : list->value_or(std::vector<int32_t>{}))
                RsrcManager::loadBattoleVoice(std::to_string(voice),
                                              counted("voice:" + std::to_string(voice), [](const auto&) { }));
    }
}

// ---- counted loads by kind ----

void BattleGameState::loadUI(const std::string& name, std::function<void(const std::shared_ptr<plat::Bitmap>&)> callback)
{
    // The prefix keeps the keys of different kinds apart, so a plain and a localised picture of
    // the same name are counted as two loads.
    RsrcManager::loadUI(name, counted("ui:" + name, std::move(callback)));
}

void BattleGameState::loadLocaleUI(const std::string& name,
                                   std::function<void(const std::shared_ptr<plat::Bitmap>&)> callback)
{
    RsrcManager::loadLocaleUI(name, counted("localeui:" + name, std::move(callback)));
}

void BattleGameState::loadLocaleImage(const std::string& name)
{
    // Only warms the cache: the guide dialog takes the picture from there.
    RsrcManager::loadLocaleImage(name, counted("localeimage:" + name, [](const auto&) { }));
}

void BattleGameState::loadUIVoice(const std::string& key)
{
    // One key can stand for several voices, and each is loaded and counted separately. An unknown
    // key loads nothing and does not hold up the start.
    const auto voices = GameSetting::getUIVoice(key);
    if (!voices)
        return;
    for (int32_t voice : *voices)
        RsrcManager::loadVoice(std::to_string(voice), counted("uivoice:" + std::to_string(voice), [](const auto&) { }));
}

// ---- loaded ----

bool BattleGameState::isLoaded() const
{
    // A demo that was never made counts as loaded; otherwise a battle without an outro would never
    // become ready.
    auto demoLoaded = [](const std::shared_ptr<zokr::ZoState>& demo) { return !demo || demo->isLoaded(); };
    // The field answers its grids, and the view builds its markers once their pictures are in,
    // only for a caller that may change them.
    BattleField& grids = const_cast<BattleField&>(field_);
    // Evaluation stops at the first part that is not ready, so the order matters: the view is
    // asked, and may build its markers, only after the counted loads and both grids are done. The
    // call can be repeated until it returns true.
    return arranger->isLoaded() && bgSprite_->isLoaded() && demoLoaded(introPanel_) && demoLoaded(outroPanel_)
        && loadCountdown == 0 && roboStatusPanel_->isLoaded() && grids.getSectionGroup(true).isLoaded()
        && grids.getSectionGroup(false).isLoaded() && const_cast<BattleFieldView&>(view_).isLoaded()
        && ZoState::isLoaded();
}

} // namespace tav
