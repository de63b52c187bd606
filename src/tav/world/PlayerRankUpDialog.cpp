/*
 * Shows a rank rise as three layers: a dim sheet, a halo that starts hidden, and one flat picture
 * holding the window, its art and its text. The constructor starts the loads and isLoaded()
 * reports when they are done. create() then reads the new rank, has buildLines() turn it into
 * placed lines and draws these into the window once. Timers started at the end of create() bring
 * the halo, the voice and the permission to close. After that a tap or the back key leads to
 * close(), which pops the dialog and runs the caller's callback.
 */
#include "tav/world/PlayerRankUpDialog.h"

#include "tav/world/WorldFrame.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UpgradeDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/input/ZoInputDevices.h"
#include "zokr/render/ZoBlendMode.h"

#include <cmath>

namespace tav {

using zokr::Zo;

namespace {

// Left edge of the text rows inside the window. The numbers and the words after them are placed
// from here by measured width.
constexpr double LINE_X = 78;
// Fixed room for a number between the words around it, however many digits it has: a label 200
// wide puts the number at 78 + 200 = 278 and the words after it at 318.
constexpr double NUMBER_BOX = 40;
constexpr int HALO_CANVAS = 1400;

// Measures a text by laying it out in a field 2000 wide, so a label of ordinary length stays on
// one line. The size passed in must match the one create() draws that row with (25 for rows above
// y 180), or the number after the label lands in the wrong place.
double textWidth(const std::string& text, double size)
{
    UiTextStyle style;
    style.font = CommonUIDesc::gothicFontName;
    style.size = size;
    style.width = 2000;
    return UiTextFields::make(style, text)->textWidth();
}

} // namespace

PlayerRankUpDialog::PlayerRankUpDialog(Arguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadUI("halo", loads_->into("halo"));
    assets.loadLocaleUI("mat_rankup", loads_->into("mat_rankup"));
    assets.loadLocaleUI("txt_rankup", loads_->into("txt_rankup"));
    // Each voice takes its own counted() callback, which calls done() whatever result it is
    // handed. A text source without voices for this key adds nothing to wait for.
    if (const auto voices = UiPorts::textSource().getUIVoice("rankup"))
        for (int32_t voice : *voices)
            assets.loadVoice(voice, [done = loads_->counted()](const auto&) { done(); });
}

bool PlayerRankUpDialog::show(int32_t lastRank, int32_t rewardMetal, std::function<void()> callback)
{
    return ZoUtil::pushDialog(CLASS_NAME, Arguments{lastRank, rewardMetal, std::move(callback)});
}

bool PlayerRankUpDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

// Reads newRank_, so create() has to set that first. Lines are appended without clearing the list,
// so a second call would show every text twice.
void PlayerRankUpDialog::buildLines()
{
    const int32_t lastRank = arguments_.lastRank;
    const std::string metal1 = UiPorts::textSource().getUIText("rankup.desc.metal.1");
    const double metalAt = LINE_X + textWidth(metal1, 25);
    lines_.push_back({metal1, 0xFFFFFFFF, LINE_X, 70});
    // Numbers sit 3 lower than the words beside them, here 73 against 70 and in the stamina row
    // 109 against 106.
    lines_.push_back({std::to_string(arguments_.rewardMetal), METAL_COLOR, metalAt, 73});
    lines_.push_back({UiPorts::textSource().getUIText("rankup.desc.metal.2"), 0xFFFFFFFF, metalAt + NUMBER_BOX, 70});

    // Without loaded settings or rules the charge counts as 0, and the row is still shown with
    // that number.
    const int32_t charge = GameSetting::def && GameSetting::def->rule ? GameSetting::def->rule->rankupStaminaCharge : 0;
    const std::string battery1 = UiPorts::textSource().getUIText("rankup.desc.battery.1");
    const double batteryAt = LINE_X + textWidth(battery1, 25);
    lines_.push_back({battery1, 0xFFFFFFFF, LINE_X, 106});
    // The charge is granted once per rank gained: from rank 4 to 6 with a charge of 5 the row
    // reads (6 - 4) * 5 = 10.
    lines_.push_back({std::to_string((newRank_ - lastRank) * charge), STAMINA_COLOR, batteryAt, 109});
    lines_.push_back({UiPorts::textSource().getUIText("rankup.desc.battery.2"), 0xFFFFFFFF, batteryAt + NUMBER_BOX, 106});

    // A missing upgrade definition is skipped: there is no cap to compare.
    bool anyRaised = false;
    // The first pass over the upgrades only decides whether the heading and list appear. One cap
    // that is higher at the new rank than at the last one is enough.
    for (int32_t id = FIRST_UPGRADE; id <= LAST_UPGRADE; ++id)
        if (const auto upgrade = UpgradeDefWrapper::getUpgradeData(id))
            anyRaised = anyRaised || upgrade->getMaxLevel(newRank_) > upgrade->getMaxLevel(lastRank);
    if (!anyRaised)
        return;
    lines_.push_back({UiPorts::textSource().getUIText("rankup.desc.upgrade"), 0xFFFFFFFF, LINE_X, 142});
    int n = 0;
    for (int32_t id = FIRST_UPGRADE; id <= LAST_UPGRADE; ++id) {
        const auto upgrade = UpgradeDefWrapper::getUpgradeData(id);
        if (!upgrade || !upgrade->enable())
            continue;
        // Counts listed upgrades, not ids, so a missing or disabled one leaves no hole in the
        // grid.
        ++n;
        const bool raised = upgrade->getMaxLevel(newRank_) > upgrade->getMaxLevel(lastRank);
        // Two columns filled row by row: n = 1 lands at (122, 180), n = 2 at (336, 180), n = 3 at
        // (122, 210). Upgrades whose cap stayed the same are listed too, in grey.
        lines_.push_back({"-" + upgrade->getName(), raised ? RAISED_COLOR : UNCHANGED_COLOR,
                          122.0 + 214.0 * ((n + 1) % 2), 180.0 + 30.0 * std::floor((n - 1) / 2.0)});
    }
}

void PlayerRankUpDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    newRank_ = UserDataWrapper::wrapper.getPlayerRank();
    buildLines();

    auto dim = std::make_shared<zokr::ZoSprite>(0, 0);
    dim->load(plat::Bitmap(int(Zo::width), int(Zo::height), DIM_COLOR));
    add(dim);

    plat::Bitmap haloCanvas(HALO_CANVAS, HALO_CANVAS);
    if (const auto picture = loads_->get("halo"); picture && !picture->empty()) {
        // The picture is doubled and stamped in the middle of its canvas, so the canvas centre,
        // which is also the screen centre, is the halo's centre.
        const plat::Bitmap big = picture->scaled(picture->width() * 2, picture->height() * 2);
        UiCanvas::stamp(haloCanvas, big, LayoutManager::CENTER_MIDDLE);
    }
    halo_ = std::make_shared<zokr::ZoSprite>((Zo::width - HALO_CANVAS) / 2, (Zo::height - HALO_CANVAS) / 2);
    halo_->load(haloCanvas);
    halo_->blend = &zokr::ZoBlendMode::ADD;
    halo_->visible = false;
    add(halo_);

    // If the frame cannot be made, a plain grey window of the same size takes its place, so the
    // positions below hold either way.
    plat::Bitmap window = WorldFrame::make("mat_unit", 15, 15, 2, 2, WINDOW_WIDTH, WINDOW_HEIGHT);
    if (window.empty())
        window = plat::Bitmap(WINDOW_WIDTH, WINDOW_HEIGHT, 0xFF303030);
    // The text area is 620 wide in a window of 626, which leaves 3 on each side. The two dotted
    // lines lie along its upper and lower edge.
    window.copyPixels(plat::Bitmap(620, 304, 0x26000000), plat::PixelRect{0, 0, 620, 304}, 3, 46, true);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(620, dotline->height());
        window.copyPixels(line, line.rect(), 3, 46, true);
        window.copyPixels(line, line.rect(), 3, 46 + 304 - line.height(), true);
    }
    for (const Line& line : lines_) {
        UiTextStyle style;
        style.font = CommonUIDesc::gothicFontName;
        // A line's y also picks its style: 180 and below on the window is the upgrade list in
        // small type, and exactly 142 is the heading with its wider box. Moving a row in
        // buildLines() means changing these tests as well.
        style.size = line.y >= 180 ? 21 : 25;
        style.width = line.y == 142 ? 530 : 400;
        style.color = line.color;
        style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
        auto field = UiTextFields::make(style, line.text);
        field->setPosition(line.x, line.y);
        field->drawOnto(window);
    }
    const double windowX = (Zo::width - WINDOW_WIDTH) / 2;
    const double windowY = (Zo::height - WINDOW_HEIGHT) / 2 + 42;
    // The picture is 200 taller than the window, to give the art above the window room. The sprite
    // is placed 200 higher in return, so the window itself still lands at windowY, and art and
    // window move as one when the sprite swings.
    plat::Bitmap composed(WINDOW_WIDTH, WINDOW_HEIGHT + 200);
    composed.copyPixels(window, window.rect(), 0, 200, true);
    // Centres are given as heights above the window's top edge at row 200: this art at 126, the
    // title at 16 and the rank number at 90. The number is drawn last, so it lies over both
    // pictures.
    if (const auto mat = loads_->get("mat_rankup"); mat && !mat->empty())
        composed.copyPixels(*mat, mat->rect(), (WINDOW_WIDTH - mat->width()) / 2, 200 - 126 - mat->height() / 2, true);
    if (const auto title = loads_->get("txt_rankup"); title && !title->empty())
        composed.copyPixels(*title, title->rect(), (WINDOW_WIDTH - title->width()) / 2, 200 - 16 - title->height() / 2, true);
    UiTextStyle rankStyle;
    rankStyle.font = CommonUIDesc::titleFontName;
    rankStyle.size = 72;
    rankStyle.width = 130;
    rankStyle.align = plat::TextAlign::CENTER;
    rankStyle.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    auto rank = UiTextFields::make(rankStyle, std::to_string(newRank_));
    rank->setPosition((WINDOW_WIDTH - 130) / 2.0 - 4, 200 - 90 - rank->height() / 2);
    rank->drawOnto(composed);
    windowSprite_ = std::make_shared<zokr::ZoSprite>(windowX, windowY - 200);
    windowSprite_->load(composed);
    add(windowSprite_);

    // The voice timer starts inside the halo timer, so the voice comes 200 + 2700 = 2900 ms after
    // create(). Closing is allowed from 2100 ms, which is before the voice.
    Zo::scheduleCallback(HALO_MS, guard([this] {
        halo_->visible = true;
        halo_->affect(zokr::ZoModel::AFFECTION_ROTATE_SLOW);
        SoundEffectDesc::play("rankup");
        Zo::scheduleCallback(VOICE_AFTER_HALO_MS, guard([] { CommonUIDesc::playUIVoice("rankup"); }));
    }));
    Zo::scheduleCallback(TAP_ENABLE_MS, guard([this] { clickEnabled_ = true; }));
}

void PlayerRankUpDialog::update()
{
    ZoState::update();
    if (clickEnabled_ && Zo::mouse() && Zo::mouse()->isJustPressed())
        close();
}

void PlayerRankUpDialog::onHardwareBackKeyDown()
{
    if (clickEnabled_)
        close();
}

void PlayerRankUpDialog::close()
{
    // Cleared at once, so a second tap during the closing swing cannot schedule another pop, which
    // would take away the state beneath.
    clickEnabled_ = false;
    CommonUIDesc::playOkSound();
    windowSprite_->affect(zokr::ZoModel::AFFECTION_SWING_LARGE);
    Zo::scheduleCallback(CLOSE_MS, guard([this] {
        // The extra reference keeps the dialog alive past popState(). The callback is copied out
        // beforehand and runs after the pop, so a dialog it opens is not the one being popped.
        auto keep = shared_from_this();
        auto callback = arguments_.callback;
        Zo::popState();
        if (callback)
            callback();
    }));
}

void PlayerRankUpDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
