// The battle screen's build: the field's layers, the HUD in its drawing order, the buttons, and
// the hand-over to the intro demo.
#include "tav/battle/BattleGameState.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleGameStateInternal.h"
#include "tav/battle/BattleItemCounter.h"
#include "tav/battle/EnergyPanel.h"
#include "tav/battle/GhostLostCardGroup.h"
#include "tav/battle/GhostLostCardManager.h"
#include "tav/battle/RoboStatusPanel.h"
#include "tav/battle/SuspendDialog.h"
#include "tav/battle/TreasureBoxSprite.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/BattleDemo.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/render/ZoBlendMode.h"
#include "zokr/text/ZoFont.h"
#include "zokr/text/ZoText.h"

#include "platform/app/CanvasSize.h"
#include "platform/audio/SoundManager.h"
#include "platform/displaylist/DisplayContainer.h"
#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayShape.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tav {

using zokr::Zo;

namespace {

// The characters of a text, each once, in the order they first appear.
std::string alphabetOf(const std::string& text)
{
    // Walks the text as UTF-8, one character at a time, and keeps a character only when the set
    // has not seen it yet. The result keeps first-appearance order: "abca" gives "abc".
    std::string alphabet;
    std::set<std::string> seen;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes: below 0x80 one, from 0xC0 two,
        // from 0xE0 three, from 0xF0 four. A stray continuation byte (0x80 to 0xBF) counts as one,
        // so the walk always moves on. When the text ends inside a character, substr returns the
        // bytes that are left and the loop ends.
        const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string ch = text.substr(i, n);
        if (seen.insert(ch).second)
            alphabet += ch;
        i += n;
    }
    return alphabet;
}

// Replaces every occurrence of the mark, working on its own copy of the text. With mark "%1" and
// "Ann", "%1 is here" becomes "Ann is here" and the search resumes at index 3.
std::string replaced(std::string text, const std::string& mark, const std::string& by)
{
    // The search resumes behind the inserted text, so a player name that itself contains the mark
    // is not expanded again; starting over from the same place would never end.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

// Builds a button from a built-in picture and places it on the canvas. The picture holds its
// frames side by side, so one frame's width is the picture's width divided by `frames`: 160 pixels
// with 2 frames give a button 80 wide. Without the picture the button is still made and placed, so
// callers always get an object they can use.
std::shared_ptr<ButtonBase> hudButton(const std::string& image, int anchor, double offsetX, double offsetY,
                                      uint32_t frames = 1)
{
    auto button = std::make_shared<ButtonBase>();
    const auto picture = CommonUIDesc::builtIn(image);
    if (picture)
        button->load(picture, double(picture->bitmap.width()) / frames, picture->bitmap.height());
    // Comes after load, because anchors other than left and top depend on the button's size.
    LayoutManager::align(*button, anchor, offsetX, offsetY);
    return button;
}

} // namespace

// A null from the factory is passed on as null. The type check happens here, but the result stays
// a plain state, so users such as startIntro cast it to BattleDemo again before calling demo
// methods.
std::shared_ptr<zokr::ZoState> battle_internal::makeDemo(const char* className, const std::any& args)
{
    std::shared_ptr<zokr::ZoState> state = zokr::ZoStateFactory::create(className, args);
    if (state && !std::dynamic_pointer_cast<BattleDemo>(state)) {
        zokr::ZoLogger::writeDebugLog(std::string("BattleGameState: \"") + className + "\" is no battle demo");
        return nullptr;
    }
    return state;
}

// Sets the screen up in a fixed order. The HUD groups are filled and added first, and startIntro
// comes last because it hands this state to the arranger and the tutorial and sets off the timed
// chain that ends in startBattle.
void BattleGameState::create()
{
    persistentUpdate = true;
    NativeExtensions::removeAd();
    lastFrameNow_ = Zo::now;
    // The clock labels are the screen's first members; a state takes members only once it is
    // owned, so they join here rather than where they were made.
    for (const auto& label : clockLabels_)
        if (label)
            add(label);
    stampCellFrames();
    if (supporter)
        buildSupporterPlate();
    buildDisplayList();
    buildFieldHud();
    buildButtons();
    buildCellHitAreas();
    // A campaign without a wave list is shown with a total of 0 waves.
    if (campaigndef)
        updateWave(0, int32_t(campaigndef->waves ? campaigndef->waves->size() : 0));
    // The load answers through a callback, so building goes on without waiting for the music. An
    // answer without a url clears musicURL and plays nothing.
    RsrcManager::getInstance().loadMP3(battle_internal::musicPath(musicIndex),
                                       guard([this](const std::optional<std::string>& url) {
                                           musicURL = url;
                                           if (url)
                                               plat::SoundManager::playMusic(*url, 1, true);
                                       }));
    startIntro();
}

// Draws a faint frame for each cell of both sides into the background canvas instead of making a
// sprite per cell. Only the canvas changes here; introPlayed later copies it into bgSprite_. Does
// nothing without a canvas or a frame picture.
void BattleGameState::stampCellFrames()
{
    const auto frame = CommonUIDesc::ImgSectionFrame();
    if (!bgCanvas_ || !frame)
        return;
    plat::DrawOptions faint;
    faint.color.alphaMultiplier = CELL_FRAME_ALPHA;
    for (bool player : {true, false}) {
        SectionGroup& grid = field_.getSectionGroup(player);
        for (size_t i = 0; i < grid.getSize(); ++i) {
            const SectionSprite& cell = grid.member(i);
            // Cell positions are turned into canvas positions by subtracting the sprite's own: a
            // cell at x 120 with the background at x 20 is drawn at 100.
            bgCanvas_->draw(frame->bitmap, plat::Matrix2D::translation(cell.x - bgSprite_->x, cell.y - bgSprite_->y),
                            faint);
        }
    }
}

// Prepares the supporter's plate and its message, both hidden. Returns early when there is no
// picture for the follow state, and then neither the sprite nor the message is made, so users of
// these members must expect null.
void BattleGameState::buildSupporterPlate()
{
    const int32_t follow = supporter->followState;
    // Index into the plate pictures: 0 followed, 1 mutual, 2 follower, 3 for any other state. The
    // pictures must be stored in this order.
    const size_t plate = follow == UserProfileData::FOLLOWSTATE_FOLLOW            ? 0
                       : follow == UserProfileData::FOLLOWSTATE_FOLLOWER          ? 2
                       : follow == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL     ? 1
                                                                                  : 3;
    if (!supporterPlates_[plate])
        return;
    supporterIncomingSprite_ = std::make_shared<zokr::ZoSprite>();
    // The sprite gets its own pixels from the plate, since the leader's icon is stamped into them
    // once it has loaded.
    supporterIncomingSprite_->keepBitmapData(true);
    supporterIncomingSprite_->overwriteDirect(*supporterPlates_[plate]);
    // The icon may arrive after the sprite is gone. The weak pointer keeps the pending load from
    // holding the sprite alive, and the callback checks for a disposed sprite and a missing icon
    // before it stamps.
    std::weak_ptr<zokr::ZoSprite> weak = supporterIncomingSprite_;
    RsrcManager::getInstance().loadRoboIcon(supporter->leaderRoboId,
                                            guard([weak](const RsrcManager::Picture& icon) {
                                                auto sprite = weak.lock();
                                                if (sprite && !sprite->disposed && icon)
                                                    ZoUtil::stamp(*sprite, *icon, 30, 33);
                                            }));
    supporterIncomingSprite_->setVisible(false);
    indicatorGroup->add(supporterIncomingSprite_);

    const std::string message
        = replaced(GameSetting::getUIText("battle.supporter.incoming.desc"), "%1", supporter->playerName);
    const unsigned size = Zo::getLocale() == "ja" ? 22 : 18;
    // The font is made for the characters of this message alone. The name must therefore be filled
    // in first, or its characters would be missing from the font.
    supporterIncomingMessageFont_ = zokr::ZoFont::fromFontFixed(CommonUIDesc::gothicFontName, size, true, true, -3,
                                                                -3, 0xFFFFFF, alphabetOf(message));
    const double plateW = supporterIncomingSprite_->width;
    const double plateH = supporterIncomingSprite_->height;
    // The text is 128 narrower than the plate: a plate 400 wide leaves 272. The lower bound of 0
    // matters because a negative width would turn into a huge number when converted to unsigned.
    supporterIncomingMessage_ = std::make_shared<zokr::ZoText>(
        0, 0, supporterIncomingMessageFont_, message, unsigned(std::max(0.0, plateW - 128)));
    supporterIncomingMessage_->color(0xFFFFFFFF);
    // The layout box starts at 0, 0 instead of the plate's position, because the message becomes a
    // child of the plate below.
    LayoutManager::align(*supporterIncomingMessage_, LayoutManager::LEFT_MIDDLE, 130, 12, 0, 0,
                         LayoutBox(0, 0, plateW, plateH));
    supporterIncomingMessage_->setVisible(false);
    indicatorGroup->add(supporterIncomingMessage_, false);
    supporterIncomingMessage_->setParent(supporterIncomingSprite_);
}

// Sets the additive blend mode in any case, but hangs the three layers on the stage only when a
// display list exists.
void BattleGameState::buildDisplayList()
{
    blendAddShape->setBlendMode(plat::DisplayBlendMode::Add);
    plat::DisplayList* list = plat::DisplayList::current();
    if (!list)
        return;
    for (const auto& layer : std::initializer_list<std::shared_ptr<plat::DisplayObject>>{
             sortableLayerContainer, effectLayerContainer, blendAddShape})
        list->stage()->addChild(layer);
}

// Adds the members in drawing order, so moving an add call changes what covers what. Groups may be
// filled before they are added themselves, as happens here with fixedSortableSpriteGroup.
void BattleGameState::buildFieldHud()
{
    // Without a card frame picture both sizes are 0, and the timer and the card count are placed
    // from the canvas edge itself. On a canvas 960 wide with a frame 200 wide, the timer is made
    // at x 778 and the count label at x 753.
    const double frameW = cardFramePicture_ ? cardFramePicture_->width() : 0;
    const double frameH = cardFramePicture_ ? cardFramePicture_->height() : 0;
    skillChainSprite_->make(770, 42);
    // The large offsets, -1000 here and 2000 for the card draw timer, keep the two far apart in
    // the group's sorting.
    skillChainSprite_->sortOffset = -1000;
    skillChainSprite_->setVisible(false);
    fixedSortableSpriteGroup->add(skillChainSprite_);
    cardDrawTimerSprite_->make(plat::CanvasSize::width - frameW + 18, plat::CanvasSize::height - 36);
    cardDrawTimerSprite_->sortOffset = 2000;
    cardDrawTimerSprite_->playAnime("start");
    fixedSortableSpriteGroup->add(cardDrawTimerSprite_);

    add(bgSprite_);
    groundConditionGroup->setVisible(false);
    add(groundConditionGroup);
    cardFrame_ = std::make_shared<zokr::ZoSprite>();
    cardFrame_->drawingLayer = Zo::DRAWINGLAYER_BACK;
    if (cardFramePicture_)
        cardFrame_->load(*cardFramePicture_);
    LayoutManager::align(*cardFrame_, LayoutManager::RIGHT_BOTTOM);
    add(cardFrame_);
    cardRestLabel_ = std::make_shared<zokr::ZoText>(plat::CanvasSize::width - frameW - 7,
        plat::CanvasSize::height - frameH + 6, CommonUIDesc::numberFontMiddleZo, "", 60, "center");
    // The label starts empty; updateCardRest runs once it exists.
    add(cardRestLabel_);
    updateCardRest();

    waveLabel_ = std::make_shared<ZoTextLabel>(0, 0, 240, CommonUIDesc::titleFontName, 30, CommonUIDesc::GLOW_BLACK,
                                               0xFFFFFFFF, "left", 0xFF000000);
    LayoutManager::align(*waveLabel_, LayoutManager::CENTER_TOP, -274, 14, 240);
    add(waveLabel_);

    for (const auto& group : std::initializer_list<std::shared_ptr<zokr::ZoEntity>>{
             markerGroup, sortableSpriteGroup, fixedSortableSpriteGroup, effectSpriteGroup, countTimeGroup,
             abilityIconGroup})
        add(group);

    LayoutManager::align(*energyPanel_, LayoutManager::RIGHT_BOTTOM, -4, -148);
    UserDataWrapper& player = UserDataWrapper::wrapper;
    const int32_t maxEnergy = player.getMaxEnergy();
    // The bonus is a percentage of the maximum energy, rounded to the nearest whole number with
    // halves going up. With a maximum of 50 and a rate of 25, 12.5 becomes 13; an initial energy
    // of 10 then gives 23, and the sum is capped at 50.
    const auto bonus = int32_t(std::floor(double(maxEnergy) * initEnergyRate / 100 + 0.5));
    energy = std::min(maxEnergy, player.getInitialEnergy() + bonus);
    energyPanel_->setEnergy(energy);
    add(energyPanel_);

    add(cardGroup);
    add(indicatorGroup);
    roboStatusPanel_->setup();
    add(roboStatusPanel_);
    lostCardManager_ = std::make_shared<GhostLostCardManager>();
    // The offset puts the manager outside the canvas, with 20 to spare past the left edge: a width
    // of 100 gives an x of -120.
    LayoutManager::align(*lostCardManager_, LayoutManager::LEFT_MIDDLE, -lostCardManager_->width - 20, 44,
                         GhostLostCardGroup::WIDTH, GhostLostCardGroup::HEIGHT);
    add(lostCardManager_);
}

// Gives the allowed number of uses, not what the player owns; buildButtons takes the lower of the
// two. Any id other than missile or time stop is treated as replace.
int32_t BattleGameState::usableItemNum(int32_t itemId) const
{
    // The rules list the allowed uses by missile, time stop, replace.
    const int32_t ruleIndex = itemId == ITEM_MISSILE ? 0 : itemId == ITEM_TIMESTOP ? 1 : 2;
    return GameSetting::getUsableBattleItemNum(ruleIndex, raidBattle);
}

void BattleGameState::buildButtons()
{
    pauseButton_ = hudButton("ico_pause", LayoutManager::LEFT_TOP, 8, 8);
    pauseButton_->setAlpha(BUTTON_ALPHA);
    pauseButton_->setButtonCallback(guard([this] { openSuspendDialog(); }));
    setHardwareBackKeyButton(pauseButton_);
    // The pause and fast-forward buttons both start disabled, so neither reacts until something
    // enables it.
    pauseButton_->disable();
    add(pauseButton_);

    // The campaign is tested first, so zonedef is read only when there is one; a battle with a
    // campaign needs a zonedef as well.
    const bool cleared = campaigndef && UserDataWrapper::wrapper.isClearedCampaign(zonedef->id, int32_t(campaignIndex));
    // Fast forward is offered when the rules always allow it, in a ghost battle, or on a campaign
    // already cleared. Otherwise the button is not made and fastForwardButton_ is not set here.
    if (GameSetting::hasRuleFlag(RULEFLAG_ALWAYS_AVAILABLE_FASTMODE) || ghostBattle || cleared) {
        fastForwardButton_ = hudButton("ico_forward", LayoutManager::LEFT_TOP, 80, 8, 2);
        fastForwardButton_->addAnimation("play", {0});
        fastForwardButton_->addAnimation("forward", {1});
        fastForwardButton_->animate("play");
        fastForwardButton_->setAlpha(BUTTON_ALPHA);
        fastForwardButton_->setButtonCallback(guard([this] { toggleFastForward(); }));
        fastForwardButton_->disable();
        add(fastForwardButton_);
    }

    // raidInfoWrapper is read only in raid battles.
    if (raidBattle && raidInfoWrapper->powerUpMeteorEnabled()) {
        meteorHalo_ = std::make_shared<zokr::ZoSprite>(0, 0, CommonUIDesc::builtIn("halo_itemback"));
        meteorHalo_->blend = &zokr::ZoBlendMode::ADD;
        LayoutManager::align(*meteorHalo_, LayoutManager::CENTER_TOP, -110, -23);
        meteorHalo_->affect(zokr::ZoModel::AFFECTION_ROTATE_SLOW);
        indicatorGroup->add(meteorHalo_);
    }

    struct Item {
        int32_t id;
        const char* image;
        double offsetX;
    };
    // The order must match itemButtons_ and itemCounters_, which are filled by the same index, and
    // there must be an entry for each of their slots. The offsets step by 88.
    const Item items[] = {{ITEM_MISSILE, "item_missile", -110}, {ITEM_TIMESTOP, "item_timestop", -22},
                          {ITEM_REPLACE, "item_change", 66}};
    for (size_t i = 0; i < itemButtons_.size(); ++i) {
        auto button = hudButton(items[i].image, LayoutManager::CENTER_TOP, items[i].offsetX, 4);
        // Copied out of the local table, which is gone by the time the button is pressed.
        const int32_t id = items[i].id;
        button->setButtonCallback(guard([this, id] { useBattleItem(id); }));
        indicatorGroup->add(button);
        auto counter = std::make_shared<BattleItemCounter>();
        // The counter is placed inside the button's box, so the button must have its position and
        // size by now.
        LayoutManager::align(*counter, LayoutManager::RIGHT_BOTTOM, 0, 4, BattleItemCounter::WIDTH,
                             BattleItemCounter::HEIGHT, LayoutBox(*button));
        // The count shown is the lower of allowed and owned: 3 allowed with 1 owned shows 1.
        counter->setup(std::min(usableItemNum(items[i].id), UserDataWrapper::wrapper.getBattleItemNum(items[i].id)));
        indicatorGroup->add(counter);
        itemButtons_[i] = button;
        itemCounters_[i] = counter;
    }
    enabledBattleItemsButton = false;
    // Runs after the loop, when every item button and counter exists, and with the flag already
    // off.
    refreshBattleItemButtons();

    checkSprite_ = std::make_shared<zokr::ZoSprite>(26, 26, CommonUIDesc::builtIn("check"));
    checkSprite_->setVisible(false);
    indicatorGroup->add(checkSprite_);
    treasureBox_ = std::make_shared<TreasureBoxSprite>();
    LayoutManager::align(*treasureBox_, LayoutManager::RIGHT_TOP, -6, 10, TreasureBoxSprite::WIDTH,
                         TreasureBoxSprite::HEIGHT);
    indicatorGroup->add(treasureBox_);
}

// Switches between normal and fast speed. At any other time scale a press changes nothing, so a
// speed set for another reason is not overwritten. It is wired to the fast-forward button, which
// therefore exists when this runs.
void BattleGameState::toggleFastForward()
{
    if (timeScale == 1) {
        timeScale = FAST_TIME_SCALE;
        fastForwardButton_->animate("forward");
    } else if (timeScale == FAST_TIME_SCALE) {
        timeScale = 1;
        fastForwardButton_->animate("play");
    }
}

void BattleGameState::openSuspendDialog()
{
    SuspendDialog::show(*this);
}

// ---- the hand-over to the intro demo ----

void BattleGameState::startIntro()
{
    // The arranger and the tutorial are set up before the demo is pushed and well before
    // startBattle.
    arranger->setup(this);
    if (tutorial)
        tutorial->setup(this);
    if (auto demo = std::dynamic_pointer_cast<BattleDemo>(introPanel_)) {
        demo->setup();
        Zo::pushState(introPanel_);
    } else {
        // The battle goes on as after a demo without talk that ends at once.
        zokr::ZoLogger::writeDebugLog("BattleGameState: no intro demo; the battle starts without one");
    }
    // Both cases wait the same delay. With a demo the chain is startDemo, introPlayed, finishDemo,
    // introClosed; without one, introPlayed and introClosed follow directly.
    Zo::scheduleCallback(INTRO_START_MS, guard([this] {
        if (auto demo = std::dynamic_pointer_cast<BattleDemo>(introPanel_))
            demo->startDemo(guard([this] { introPlayed(); }));
        else
            introPlayed();
    }));
}

void BattleGameState::introPlayed()
{
    // Copies the canvas, with the cell frames drawn by stampCellFrames, into the visible
    // background after a short delay. It runs on its own timer, so closing the demo does not wait
    // for it; the sprite may be disposed by then, hence the check.
    Zo::scheduleCallback(FRAME_REFRESH_MS, guard([this] {
        if (bgCanvas_ && !bgSprite_->disposed)
            bgSprite_->overwrite(*bgCanvas_);
    }));
    if (auto demo = std::dynamic_pointer_cast<BattleDemo>(introPanel_))
        demo->finishDemo(guard([this] { introClosed(); }));
    else
        introClosed();
}

void BattleGameState::introClosed()
{
    // A demo that reports its end twice starts one battle and pays its stamina once.
    if (introClosed_)
        return;
    // Set before startBattle, so a second report that arrives while the battle is starting is
    // turned away too.
    introClosed_ = true;
    startBattle();
    // Balances the pushState in startIntro, which happens only with a demo. Popping without one
    // would remove a state that the intro never pushed.
    if (std::dynamic_pointer_cast<BattleDemo>(introPanel_))
        Zo::popState();
    // Sent once the battle has started, and the reply is ignored, so the battle does not wait for
    // the server.
    HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_USE_STAMINA),
                                      [](const Value&) { });
}

} // namespace tav
