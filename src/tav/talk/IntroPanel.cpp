/*
 * Plays the opening and the closing of a battle over the cut-ins of TalkPanel. The constructor
 * settles the mode (raid, match or stage) and the two robos and starts the loads, whose pictures
 * wait in loaded_ by name; setup turns them into sprites that are hidden, off the screen or behind
 * closed shutters. startDemo opens the shutters and chains the rest by timers and movement
 * callbacks: clash, an optional talk, then the logos or the raid panel, and demoCallback at the
 * end. finishDemo clears the stage and calls a callback of its own.
 */
#include "tav/talk/IntroPanel.h"

#include "tav/talk/TalkPanelInternal.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/GameSetting.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/UserData.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
using zokr::ZoModel;
using zokr::ZoSprite;

using namespace talk_internal;

namespace {

// Each logo falls 20 past its resting place, 256 against 236 and 136 against 116, and then rises
// back at the slower LOGO_RISE_SPEED, which makes the bounce.
constexpr double FIGHT_LOGO_FALL_Y = 256;
constexpr double FIGHT_LOGO_REST_Y = 236;
constexpr double FIGHT_LOGO_SPEED = 2900;
constexpr double STAGE_LOGO_FALL_Y = 136;
constexpr double STAGE_LOGO_REST_Y = 116;
constexpr double STAGE_LOGO_SPEED = 2000;
constexpr double LOGO_RISE_SPEED = 240;
// Both times count from the start of showFight, so the second logo has 2700 - 1200 = 1500 ms to
// fall and settle before the demo is reported as done.
constexpr int32_t FIGHT_LOGO_DELAY_MS = 1200;
constexpr int32_t FIGHT_DONE_MS = 2700;
constexpr int STAGE_LOGO_WIDTH = 700;
constexpr int STAGE_LOGO_HEIGHT = 300;
constexpr int RAID_PANEL_WIDTH = 888;
constexpr int RAID_PANEL_HEIGHT = 395;
// Centre of the raid panel while it waits, one screen width to the right of where it stops. Its
// left edge starts at 1704 - 444 = 1260.
constexpr double RAID_PANEL_CENTER_X = 1704;
constexpr double RAID_SLIDE_SPEED = 4000;
constexpr int32_t RAID_STAY_MS = 2000;
constexpr int32_t RAID_BLACK_FADE_MS = 200;
constexpr int32_t LITTLE_MORE_GROW_MS = 140;
constexpr int32_t LITTLE_MORE_GONE_MS = 1800;
constexpr int32_t FINISH_FADE_DELAY_MS = 50;
constexpr int32_t FINISH_MS = 500;
constexpr double FINISH_SHUTTER_SPEED = 2500;
constexpr double FINISH_CUTIN_SPEED = 2200;

// Turns a missing picture into a transparent single pixel, so that callers can dereference the
// result without a test and a picture that failed to load shows as nothing.
TalkPanel::Picture orEmpty(const TalkPanel::Picture& picture)
{
    return picture ? picture : std::make_shared<plat::Bitmap>(1, 1, 0);
}

std::shared_ptr<plat::TextField> text(const std::string& font, double size, uint32_t colour, double width,
                                      plat::TextAlign align, const std::string& content,
                                      std::optional<plat::BitmapFilter> filter = std::nullopt, uint32_t shadow = 0)
{
    UiTextStyle style;
    style.font = font;
    style.size = size;
    style.color = colour;
    style.width = width;
    style.align = align;
    style.filter = std::move(filter);
    style.shadowColor = shadow;
    return UiTextFields::make(style, content);
}

// Centres across the canvas only; y is used as given. Rounding down keeps the picture on a whole
// pixel: one 333 wide on a canvas of 700 goes to 183, not 183.5.
void stampCentred(plat::Bitmap& canvas, const plat::Bitmap& picture, double y)
{
    canvas.draw(picture, plat::Matrix2D::translation(std::floor((canvas.width() - picture.width()) / 2.0), y));
}

} // namespace

IntroPanel::IntroPanel(std::shared_ptr<ZoneDef> zoneDef, std::shared_ptr<CampaignDef> campaignDef,
                       std::shared_ptr<TalkDef> talkDef, int32_t leader, std::shared_ptr<GhostBattleData> ghost,
                       std::shared_ptr<RaidBattleInfoWrapper> raid)
    : TalkPanel(std::move(talkDef))
    , zone(std::move(zoneDef))
    , campaign(std::move(campaignDef))
    , leaderRoboId(leader)
    , oppGhostData(std::move(ghost))
    , raidInfoWrapper(std::move(raid))
{
    // Raid data wins over ghost data when both are given. The mode is settled first because
    // chooseRobos branches on it, and the speaker loads further down need the ids chooseRobos
    // sets. Later steps rely on the mode to know which of the two pointers is set.
    mode_ = raidInfoWrapper ? Mode::Raid : oppGhostData ? Mode::Match : Mode::Stage;
    rightRoboSprite = std::make_shared<ZoSprite>();
    leftRoboSprite = std::make_shared<ZoSprite>();
    chooseRobos();

    // Makes a load handler that files the picture under its name for setup to pick up. The cast
    // holds because the handlers are registered by this panel on itself.
    auto keep = [](const std::string& name) {
        return [name](TalkPanel& p, const Picture& picture) { static_cast<IntroPanel&>(p).loaded_[name] = picture; };
    };
    loadUI("shutter_up", keep("shutter_up"));
    loadUI("shutter_down", keep("shutter_down"));
    loadSpeaker(Slot::Right, rightId_, 0);
    loadSpeaker(Slot::Left, leftId_, 0);
    if (mode_ == Mode::Raid) {
        const int32_t bossId = raidInfoWrapper->indicateBossId();
        // Made even when the boss has no definition, so setup can place, add and later slide the
        // sprite without a test; it then just has no picture.
        raidBossSprite = std::make_shared<ZoSprite>();
        raidBossDef = GameSetting::getRoboDef(bossId);
        if (raidBossDef)
            loadCutin(*raidBossDef, true, [](TalkPanel& p, const Picture& picture) {
                auto& self = static_cast<IntroPanel&>(p);
                applyCutin(*self.raidBossSprite, self.raidBossDef.get(), *picture, false);
                self.raidBossSprite->x = SCREEN_WIDTH - self.raidBossDef->cutinOffsetX;
                self.raidBossSprite->y = 0;
            });
        for (const char* name : {"txt_raidbossbattle", "txt_requestnotice3", "txt_littlemore"})
            loadLocaleUI(name, keep(name));
        loadUI("glowcircle_red", keep("glowcircle_red"));
        // buildRaidPanel draws this picture under the same condition, so the two tests have to be
        // changed together.
        if (const auto group = raidInfoWrapper->raidGroup(); group && group->guildRaidBattle)
            loadLocaleUI("txt_raidboss_type1", keep("txt_raidboss_type1"));
    }
    loadUI("mat_fightback", keep("mat_fightback"));
    loadLocaleUI("txt_fight", keep("txt_fight"));
    loadLocaleUI("txt_matchbattle", keep("txt_matchbattle"));
    if (const auto voices = GameSetting::getUIVoice("zone.fight")) {
        for (int32_t voice : *voices) {
            // Each startLoad is matched by one endLoad in the handler, which runs it whether or
            // not the voice was found. Without that pairing a missing voice would leave the panel
            // waiting.
            startLoad();
            RsrcManager::loadVoice(std::to_string(voice), guardWith<const std::optional<std::string>&>(
                                                              [](TalkPanel& p, const std::optional<std::string>&) {
                                                                  static_cast<IntroPanel&>(p).endLoad();
                                                              }));
        }
    }
}

IntroPanel::~IntroPanel() = default;

// Wraps a step that takes an IntroPanel into the callback form of TalkPanel, through guard. The
// cast holds because the guarded panel is this one.
TalkPanel::Callback IntroPanel::later(std::function<void(IntroPanel&)> fn)
{
    return guard([fn = std::move(fn)](TalkPanel& p) { fn(static_cast<IntroPanel&>(p)); });
}

// Sets the ids for both sides. The left side depends on the mode; the right side is worked out the
// same way for all of them. An id of -1 on the left means nobody was found.
void IntroPanel::chooseRobos()
{
    if (mode_ == Mode::Raid) {
        leftId_ = raidInfoWrapper->indicateBossId();
    } else if (mode_ == Mode::Match) {
        leftId_ = -1;
        if (oppGhostData->robos && !oppGhostData->robos->empty()) {
            const auto& robos = *oppGhostData->robos;
            // Takes the first robo whose costRate is below 100, or the first in the list if there
            // is none. Rates of 100, 80 and 60 pick the second robo. A null front entry leaves the
            // id at -1.
            const auto leader = std::find_if(robos.begin(), robos.end(),
                                             [](const auto& robo) { return robo && robo->costRate < 100; });
            const auto& chosen = leader != robos.end() ? *leader : robos.front();
            if (chosen)
                leftId_ = chosen->roboId;
        }
    } else if (talk) {
        leftId_ = talk->speakerLeftId;
    } else if (campaign) {
        leftId_ = campaign->enemyCutinRoboId;
        // Zero or less means the campaign names no robo for the cut-in. The first enemy of the
        // first wave stands in, and every link on the way to it is tested, so an empty or null
        // wave or enemy list leaves -1.
        if (leftId_ <= 0) {
            leftId_ = -1;
            if (campaign->waves && !campaign->waves->empty() && campaign->waves->front()
                && campaign->waves->front()->enemies && !campaign->waves->front()->enemies->empty()
                && campaign->waves->front()->enemies->front())
                leftId_ = campaign->waves->front()->enemies->front()->roboId;
        }
    }
    // The talk may name its own right speaker, and id 0 counts as named. Otherwise the given
    // leader stands there.
    rightId_ = talk && talk->speakerRightId >= 0 ? talk->speakerRightId : leaderRoboId;
}

// ---- the scene ----

void IntroPanel::setup()
{
    // One sound for each impact: the first for the clash of the robos, the second for the landing
    // of the stage logo, the third for that of the fight logo.
    sound1 = SoundEffectDesc::createSound("bang", 1, true);
    sound2 = SoundEffectDesc::createSound("bang", 0.7, true);
    sound3 = SoundEffectDesc::createSound("bang", 1.3, true);
    // Layers are added from back to front: background, raid sprites, cut-ins, shutters, and last
    // the logos or the raid panel. The shutters thus cover the robos while the logos appear over
    // the shutters.
    initBackground();
    if (mode_ == Mode::Raid) {
        blackScreen = std::make_shared<ZoSprite>();
        blackScreen->create(int(SCREEN_WIDTH), int(SCREEN_HEIGHT), 0x80000000);
        // Without a talk the dark layer is there from the start. With one it stays hidden so the
        // talk is not dimmed, and showRaidFight reads this same flag to decide whether to fade it
        // in.
        blackScreen->visible = !talk;
        add(blackScreen);
        plat::Bitmap glow(640, 640, 0);
        const Picture circle = orEmpty(loaded_["glowcircle_red"]);
        glow.draw(*circle, plat::Matrix2D{2.5, 0, 0, 2.5, 190, 190});
        glowRed = std::make_shared<ZoSprite>();
        glowRed->load(glow);
        // Centred, then moved one screen width to the right. showRaidFight slides it left by that
        // width, so it stops in the middle.
        glowRed->x = (SCREEN_WIDTH - glowRed->width) / 2 + SCREEN_WIDTH;
        glowRed->y = (SCREEN_HEIGHT - glowRed->height) / 2;
        add(glowRed);
        const double offsetX = raidBossDef ? raidBossDef->cutinOffsetX : 0;
        // Replaces the position set when the picture arrived. After the slide of one screen width
        // the boss stands in the middle, shifted left by its own cut-in offset.
        raidBossSprite->x = SCREEN_WIDTH - offsetX + SCREEN_WIDTH / 2 - raidBossSprite->width / 2;
        add(raidBossSprite);
    }
    // The left cut-in was mirrored as it arrived; nothing shows before this.
    addCutins();
    TalkPanel::init();
    shutterTop = std::make_shared<ZoSprite>();
    shutterTop->load(*orEmpty(loaded_["shutter_up"]));
    // The shutters start closed: the lower edge of the top one and the upper edge of the bottom
    // one meet at SHUTTER_MIDDLE.
    shutterTop->y = SHUTTER_MIDDLE - shutterTop->height;
    shutterBottom = std::make_shared<ZoSprite>();
    shutterBottom->load(*orEmpty(loaded_["shutter_down"]));
    shutterBottom->y = SHUTTER_MIDDLE;
    add(shutterTop);
    add(shutterBottom);
    // A raid builds no logos, so stageLogo and fightLogo stay null in that mode. showFight leaves
    // before it uses them and finishDemo tests them.
    if (mode_ == Mode::Raid) {
        buildRaidPanel();
    } else {
        buildStageLogo();
        if (mode_ == Mode::Match)
            buildMatchBand();
    }
    TalkPanel::setup();
}

// With a prefix of "A" and stage number 3 the label reads "STAGE  A-3".
std::string IntroPanel::stageLabel(const ZoneDef& zoneDef)
{
    return "STAGE  " + PlanetDefWrapper::getPrefix(zoneDef.planetId) + "-" + std::to_string(stageNumber(zoneDef.id));
}

void IntroPanel::buildStageLogo()
{
    plat::Bitmap logo(STAGE_LOGO_WIDTH, STAGE_LOGO_HEIGHT, 0);
    stampCentred(logo, *orEmpty(loaded_["mat_fightback"]), 0);
    // Zone id 0 is valid. Without a zone, or with a negative id, the match-battle picture takes
    // the place of the stage label and stageText_ is left as it was.
    if (zone && zone->id >= 0) {
        stageText_ = stageLabel(*zone);
        auto label = text(CommonUIDesc::titleFontName.empty() ? CommonUIDesc::TITLE_FONT : CommonUIDesc::titleFontName,
                          76, 0xFFFFFF, STAGE_LOGO_WIDTH, plat::TextAlign::CENTER, stageText_,
                          plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_VERYTHICK));
        label->setPosition(0, 36);
        label->drawOnto(logo);
    } else {
        stampCentred(logo, *orEmpty(loaded_["txt_matchbattle"]), 54);
    }
    stageLogo = std::make_shared<ZoSprite>();
    stageLogo->load(logo);
    stageLogo->x = (SCREEN_WIDTH - stageLogo->width) / 2;
    // Both logos wait with their lower edge exactly at the top of the screen, ready to fall.
    stageLogo->y = -STAGE_LOGO_HEIGHT;
    add(stageLogo);
    fightLogo = std::make_shared<ZoSprite>();
    fightLogo->load(*orEmpty(loaded_["txt_fight"]));
    fightLogo->x = (SCREEN_WIDTH - fightLogo->width) / 2;
    fightLogo->y = -fightLogo->height;
    add(fightLogo);
}

// Draws both players into one band: the opponent on the left, where its robo stands, and the
// player on the right. Without user data the player's name is empty and the points read 0.
void IntroPanel::buildMatchBand()
{
    plat::Bitmap band(int(SCREEN_WIDTH), 200, 0);
    const std::string body = CommonUIDesc::gothicFontName;
    const std::string title = CommonUIDesc::titleFontName.empty() ? CommonUIDesc::TITLE_FONT : CommonUIDesc::titleFontName;
    const auto& me = UserDataWrapper::data;
    auto theirName = text(body, 28, 0xFFFFFF, 300, plat::TextAlign::LEFT, oppGhostData->playerName, std::nullopt, 0xFF000000);
    theirName->setPosition(50, 0);
    theirName->drawOnto(band);
    auto myName = text(body, 28, 0xFFFFFF, 300, plat::TextAlign::RIGHT, me ? me->playerName : "", std::nullopt, 0xFF000000);
    // The field is 300 wide and right-aligned, so its right edge is 50 from the screen edge,
    // mirroring the opponent's 50 on the left. The points below do the same with 60.
    myName->setPosition(SCREEN_WIDTH - 50 - 300, 0);
    myName->drawOnto(band);
    auto theirPoints = text(title, 30, 0xFFFF00, 300, plat::TextAlign::LEFT, std::to_string(oppGhostData->point),
                            std::nullopt, 0xFF000000);
    theirPoints->setPosition(60, 32);
    theirPoints->drawOnto(band);
    auto myPoints = text(title, 30, 0xFFFF00, 300, plat::TextAlign::RIGHT, std::to_string(me ? me->leaguePoint : 0),
                         std::nullopt, 0xFF000000);
    myPoints->setPosition(SCREEN_WIDTH - 60 - 300, 32);
    myPoints->drawOnto(band);
    ghostBattleInfo = std::make_shared<ZoSprite>(0, shutterTopHeight + 190);
    ghostBattleInfo->load(band);
    // Stays hidden until clash fades it in.
    ghostBattleInfo->visible = false;
    add(ghostBattleInfo);
}

// Paints the whole raid panel into one bitmap and places it one screen width to the right, from
// where showRaidFight slides it in. Must run in raid mode, since it dereferences raidInfoWrapper.
void IntroPanel::buildRaidPanel()
{
    RaidBattleInfoWrapper& raid = *raidInfoWrapper;
    plat::Bitmap panel(RAID_PANEL_WIDTH, RAID_PANEL_HEIGHT, 0);
    const std::string body = CommonUIDesc::gothicFontName;
    if (const auto group = raid.raidGroup(); group && group->guildRaidBattle)
        panel.draw(*orEmpty(loaded_["txt_raidboss_type1"]), plat::Matrix2D::translation(-20, 0));
    stampCentred(panel, *orEmpty(loaded_["txt_raidbossbattle"]), 120);

    const auto boss = GameSetting::getRoboDef(raid.indicateBossId());
    std::string name = GameSetting::getUIText("raid.info.name");
    // %1 takes the boss name and %2 the level, so "%1 Lv.%2" with boss X at level 12 gives "X
    // Lv.12". An unknown boss leaves the name empty.
    name = GameSetting::replaceFirst(name, "%1", boss ? boss->name : "");
    name = GameSetting::replaceFirst(name, "%2", std::to_string(raid.level()));
    auto nameText = text(body, 33, 0xFFFFFF, 478, plat::TextAlign::CENTER, name,
                         plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK));
    nameText->setPosition((RAID_PANEL_WIDTH - 478) / 2.0, 242);
    nameText->drawOnto(panel);

    constexpr uint32_t PALE_YELLOW = 0xFFFFCC;
    const int32_t hp = raid.totalHp();
    auto hpLabel = text(body, 23, PALE_YELLOW, 478, plat::TextAlign::LEFT, GameSetting::getUIText("raid.label.hp"),
                        plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK));
    auto hpValue = text(body, 25, PALE_YELLOW, 478, plat::TextAlign::LEFT,
                        CommonUIDesc::getNumStringCommas(hp) + "/" + CommonUIDesc::getNumStringCommas(raid.totalMaxHp()),
                        plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK));
    const double middle = RAID_PANEL_WIDTH / 2.0;
    // Centres label and value as one run with a gap of 10. With a label 60 wide and a value 200
    // wide, the centres are 444 - 105 = 339 and 444 + 35 = 479. The label then covers 309 to 369
    // and the value 379 to 579, which is 135 on either side of 444.
    const double labelCentre = middle - (hpValue->textWidth() / 2 + 5);
    const double valueCentre = middle + (hpLabel->textWidth() / 2 + 5);
    // A field's text starts GUTTER inside its edge, so the field is set that much further left to
    // put the glyphs where they were measured.
    hpLabel->setPosition(labelCentre - hpLabel->textWidth() / 2 - plat::TextField::GUTTER, 277);
    hpValue->setPosition(valueCentre - hpValue->textWidth() / 2 - plat::TextField::GUTTER, 277);
    hpLabel->drawOnto(panel);
    hpValue->drawOnto(panel);

    const plat::Bitmap frame = ScaledBitmap::createScale9GridBitmapData("mat_raidboss_hp", 15, 14, 2, 2, 478, 29);
    const double frameX = (RAID_PANEL_WIDTH - frame.width()) / 2.0;
    panel.draw(frame, plat::Matrix2D::translation(frameX, 310));
    // Limited to 0 to 1 so the bar cannot run out of its frame. The frame is 478 wide with 7 kept
    // free on each side, which leaves 464; half the hit points ask for a fill of 232.
    const double rate = std::clamp(raid.totalHpRate(), 0.0, 1.0);
    const plat::Bitmap fill = ScaledBitmap::createScale9GridBitmapData("raidboss_hp", 8, 7, 2, 2, 464 * rate, 15);
    // Read back from the bitmap, since that is the width really drawn.
    hpFillWidth_ = fill.width();
    panel.draw(fill, plat::Matrix2D::translation(frameX + 7, 310 + (frame.height() - fill.height()) / 2.0));

    // Shown for a raid that belongs to someone else. Name and notice are centred as one run: a
    // name 200 wide and a notice 178 wide make 388 with the gap of 10, so the name starts at (888
    // - 388) / 2 = 250 and the notice at 460.
    if (!raid.isMaster()) {
        stampCentred(panel, CommonUIDesc::builtIn("mat_raid_playername")->bitmap, 356);
        auto master = text(body, 29, 0xFFFFFF, 478, plat::TextAlign::LEFT, raid.masterName(),
                           plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK));
        const Picture notice = orEmpty(loaded_["txt_requestnotice3"]);
        const double total = master->textWidth() + 10 + notice->width();
        const double left = (RAID_PANEL_WIDTH - total) / 2;
        master->setPosition(left - plat::TextField::GUTTER, 341);
        master->drawOnto(panel);
        panel.draw(*notice, plat::Matrix2D::translation(left + master->textWidth() + 10, 346));
    }

    raidInfoSprite = std::make_shared<ZoSprite>();
    raidInfoSprite->load(panel);
    raidInfoSprite->x = RAID_PANEL_CENTER_X - RAID_PANEL_WIDTH / 2.0;
    raidInfoSprite->y = SCREEN_HEIGHT - 50 - RAID_PANEL_HEIGHT;
    add(raidInfoSprite);

    // The label exists just in this case; raidPanelArrived tests the pointer before showing it.
    if (!raid.rescueEnabled(hp)) {
        raidHpLittleMore = std::make_shared<ZoSprite>();
        raidHpLittleMore->load(*orEmpty(loaded_["txt_littlemore"]));
        raidHpLittleMore->x = SCREEN_WIDTH - 8 - raidHpLittleMore->width;
        raidHpLittleMore->y = 132;
        raidHpLittleMore->visible = false;
        add(raidHpLittleMore);
    }
}

// ---- the opening ----

void IntroPanel::startDemo(std::function<void()> callback)
{
    // Kept in a member because the last step of the opening, several timers later, is what calls
    // it.
    demoCallback = std::move(callback);
    moveTo(*shutterTop, shutterTop->x, shutterTop->y - SHUTTER_TOP_RISE, SHUTTER_TOP_SPEED);
    moveTo(*shutterBottom, shutterBottom->x, shutterBottom->y + SHUTTER_BOTTOM_DROP, SHUTTER_BOTTOM_SPEED);
    // A raid without a talk has no clash, so its cut-ins stay off the stage and the boss comes in
    // by its own slide. finishDemo tests the same condition before it fades the cut-ins.
    const bool raidAlone = mode_ == Mode::Raid && !talk;
    if (!raidAlone)
        Zo::scheduleCallback(CLASH_MS, later([](IntroPanel& self) { self.clash(); }));
    auto fight = later([](IntroPanel& self) { self.showFight(); });
    // With a talk the fight has no fixed time: the step goes to startTalk as its callback. Without
    // one a timer starts it.
    if (talk)
        Zo::scheduleCallback(TALK_MS, later([fight](IntroPanel& self) { self.startTalk(fight); }));
    else
        Zo::scheduleCallback(raidAlone ? RAID_FIGHT_MS : FIGHT_MS, fight);
}

void IntroPanel::clash()
{
    const double sink = talk ? TALK_SINK : 0;
    rush(Slot::Right, talk ? talk->defaultRightRoboOffs : 0, sink, {});
    // Only the left rush carries the impact step, which shakes both robos, so the bang sounds once
    // and not twice.
    rush(Slot::Left, talk ? talk->defaultLeftRoboOffs : 0, sink, later([](IntroPanel& self) {
        self.leftRoboSprite->affect(ZoModel::AFFECTION_CRASH, CLASH_SHAKE_MS);
        self.rightRoboSprite->affect(ZoModel::AFFECTION_CRASH, CLASH_SHAKE_MS);
        if (self.sound1)
            self.sound1->play();
    }));
    // Exists in match mode only.
    if (ghostBattleInfo) {
        ghostBattleInfo->visible = true;
        ghostBattleInfo->affect(ZoModel::AFFECTION_ALPHA, 100);
    }
}

// Sends one robo in along a path of two legs, a fast one to the clash point and a bounce to its
// standing place. passedFirst runs between the two.
void IntroPanel::rush(Slot slot, double offset, double sink, Callback passedFirst)
{
    const bool left = isLeftSide(slot);
    ZoSprite& sprite = *roboSprite(slot);
    const double w = sprite.width;
    // A left robo is placed by its right edge, as x = -w + n puts that edge n inside the screen; a
    // right robo is placed by its left edge. A positive offset holds either one back towards its
    // own side.
    const double reach = left ? -w + RUSH_REACH - offset : SCREEN_WIDTH - RUSH_REACH + offset;
    const double stand = left ? -w + ROBO_SPRITE_X - offset : SCREEN_WIDTH - ROBO_SPRITE_X + offset;
    const double d = left ? (-w + RUSH_REACH) - sprite.x : sprite.x - (SCREEN_WIDTH - RUSH_REACH);
    auto path = std::make_shared<zokr::ZoPath>();
    const double cx = w / 2, cy = sprite.height / 2;
    // A robo whose cut-in reaches as far as the rush already leaves out the first leg, whose
    // speed would divide by its length.
    if (d > 0) {
        // Scales the speed with the length of the leg, so an offset does not change the arrival
        // time and robos that start equally far out still meet together. With d at 800 and an
        // offset of 200 the leg is 600 and the rate 0.75, which takes as long as 800 at full
        // speed. The floor of 0.1 keeps the speed above zero when the offset reaches or passes d.
        const double rate = std::max(0.1, (d - offset) / d);
        // Path points are given for the middle of the sprite, hence the half width and half height
        // added to each.
        path->add(reach + cx, sprite.y + cy, RUSH_SPEED * rate, passedFirst);
    } else if (passedFirst) {
        // Called at once when the first leg is left out; otherwise the clash would lose its shake
        // and its bang.
        passedFirst();
    }
    // The sink is applied on the second leg alone, so the robos meet at full height and settle
    // lower for a talk.
    path->add(stand + cx, sprite.y + sink + cy, BOUNCE_SPEED);
    sprite.followPath(path);
}

// Plays the last part of the opening. Outside a raid the two logos drop one after the other, each
// with a bang on landing, and the demo ends by the clock, not by a logo's arrival.
void IntroPanel::showFight()
{
    if (mode_ == Mode::Raid) {
        showRaidFight();
        return;
    }
    CommonUIDesc::playUIVoice("zone.fight");
    moveTo(*stageLogo, stageLogo->x, STAGE_LOGO_FALL_Y, STAGE_LOGO_SPEED, later([](IntroPanel& self) {
        if (self.sound2)
            self.sound2->play();
        moveTo(*self.stageLogo, self.stageLogo->x, STAGE_LOGO_REST_Y, LOGO_RISE_SPEED);
    }));
    Zo::scheduleCallback(FIGHT_LOGO_DELAY_MS, later([](IntroPanel& self) {
        moveTo(*self.fightLogo, self.fightLogo->x, FIGHT_LOGO_FALL_Y, FIGHT_LOGO_SPEED, self.later([](IntroPanel& me) {
            if (me.sound3)
                me.sound3->play();
            moveTo(*me.fightLogo, me.fightLogo->x, FIGHT_LOGO_REST_Y, LOGO_RISE_SPEED);
        }));
    }));
    Zo::scheduleCallback(FIGHT_DONE_MS, later([](IntroPanel& self) {
        // Calls a copy, so the callback may replace or clear demoCallback while it runs.
        if (auto done = self.demoCallback)
            done();
    }));
}

void IntroPanel::showRaidFight()
{
    // All three sprites cover one screen width at the same speed and arrive together, so the
    // arrival of the info panel alone can start the next step.
    auto slide = later([](IntroPanel& self) {
        for (const auto& sprite : {self.glowRed, self.raidBossSprite})
            moveTo(*sprite, sprite->x - SCREEN_WIDTH, sprite->y, RAID_SLIDE_SPEED);
        moveTo(*self.raidInfoSprite, self.raidInfoSprite->x - SCREEN_WIDTH, self.raidInfoSprite->y, RAID_SLIDE_SPEED,
               self.later([](IntroPanel& me) { me.raidPanelArrived(); }));
    });
    // True after a talk, when setup left the dark layer hidden. It fades in first and the slide
    // follows; otherwise the layer is already there and the slide starts at once.
    if (!blackScreen->visible) {
        blackScreen->visible = true;
        blackScreen->affect(ZoModel::AFFECTION_ALPHA_TIMER, RAID_BLACK_FADE_MS, slide);
        return;
    }
    slide();
}

void IntroPanel::raidPanelArrived()
{
    if (raidHpLittleMore) {
        raidHpLittleMore->visible = true;
        // Held weakly because a later step removes the label, and because an owning pointer inside
        // the sprite's own callback could keep the sprite alive.
        std::weak_ptr<ZoSprite> label = raidHpLittleMore;
        raidHpLittleMore->affect(ZoModel::AFFECTION_EXPANSION, LITTLE_MORE_GROW_MS, [label] {
            if (const auto l = label.lock())
                l->affect(ZoModel::AFFECTION_ELASTIC_SLOW);
        });
        // Counted from the same moment as the 2000 ms stay below, so the label begins to vanish
        // 200 ms before the panel slides out.
        Zo::scheduleCallback(LITTLE_MORE_GONE_MS, later([label](IntroPanel& self) {
            const auto l = label.lock();
            if (!l)
                return;
            l->affect(ZoModel::AFFECTION_ALPHA_INV_EXPANSION, 100, self.later([label](IntroPanel& q) {
                if (const auto gone = label.lock()) {
                    // Taken out of the panel before it is disposed, so the panel does not go on
                    // handling a disposed sprite.
                    q.remove(gone);
                    gone->dispose();
                }
            }));
        }));
    }
    // Second slide: another full screen width to the left takes the three sprites off the screen,
    // and each one is removed and disposed when it gets there.
    Zo::scheduleCallback(RAID_STAY_MS, later([](IntroPanel& self) {
        for (const auto& sprite : {self.glowRed, self.raidBossSprite, self.raidInfoSprite}) {
            std::weak_ptr<ZoSprite> weak = sprite;
            moveTo(*sprite, sprite->x - SCREEN_WIDTH, sprite->y, RAID_SLIDE_SPEED, self.later([weak](IntroPanel& q) {
                if (const auto gone = weak.lock()) {
                    q.remove(gone);
                    gone->dispose();
                }
            }));
        }
        // 100 ms into the slide the dark layer starts to fade and the demo is reported as done at
        // the same moment. Whoever is called must expect the fade and the leaving sprites to be
        // still running.
        Zo::scheduleCallback(100, self.later([](IntroPanel& me) {
            std::weak_ptr<ZoSprite> black = me.blackScreen;
            me.blackScreen->affect(ZoModel::AFFECTION_ALPHA_INV_TIMER, RAID_BLACK_FADE_MS, me.later([black](IntroPanel& r) {
                if (const auto gone = black.lock()) {
                    r.remove(gone);
                    gone->dispose();
                }
            }));
            if (auto done = me.demoCallback)
                done();
        }));
    }));
}

// ---- the end ----

void IntroPanel::finishDemo(std::function<void()> callback)
{
    for (const auto& logo : {stageLogo, fightLogo})
        if (logo)
            logo->affect(ZoModel::AFFECTION_ALPHA_INV_EXPANSION);
    // From their open position the shutters go on until they are wholly outside, the top one above
    // the screen and the bottom one below it.
    moveTo(*shutterTop, shutterTop->x, -shutterTop->height, FINISH_SHUTTER_SPEED);
    moveTo(*shutterBottom, shutterBottom->x, SCREEN_HEIGHT, FINISH_SHUTTER_SPEED);
    // All four slots are tried because a talk may bring extra speakers; a slot without a sprite is
    // skipped. Each robo goes back to the waiting place on its own side.
    for (Slot slot : {Slot::Right, Slot::SubRight, Slot::Left, Slot::SubLeft}) {
        const auto& sprite = roboSprite(slot);
        if (!sprite)
            continue;
        moveTo(*sprite, waitingX(*sprite, roboDef(slot).get(), isLeftSide(slot)), sprite->y, FINISH_CUTIN_SPEED);
    }
    if (ghostBattleInfo)
        ghostBattleInfo->affect(ZoModel::AFFECTION_ALPHA_INV, 100);
    // Left out for a raid without a talk, where clash never brought the cut-ins in.
    if (!(mode_ == Mode::Raid && !talk)) {
        Zo::scheduleCallback(FINISH_FADE_DELAY_MS, later([](IntroPanel& p) { p.fadeOutCutins(); }));
    }
    Zo::scheduleCallback(FINISH_MS, later([callback](IntroPanel&) {
        if (callback)
            callback();
    }));
}

} // namespace tav
