/*
 * Shows a dialog whose still parts (veil, window, title, description) are flattened into one
 * background picture, with the card row, its scroll bar and the close button as live entries above
 * it. The constructor starts the picture loads and create() takes the results from them, so
 * isLoaded() holds the dialog back until they have answered. The window grows with the measured
 * height of the description, and the lower parts take their place from that height. The lobby
 * helpers decide by a flag in the local data whether the dialog is shown at all.
 */
#include "tav/ui/ReinforceInfoDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CardCost.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/SwipeableGroup.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBlendMode.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;

namespace {

constexpr double VEIL_OVERHANG = 100;
constexpr double ROW_TOP = 64;
constexpr double DESC_TOP = 224;
constexpr double DESC_WIDTH = 630;
constexpr double DESC_BOX_WIDTH = 658;
constexpr int BUTTON_WIDTH = 210;
constexpr int BUTTON_HEIGHT = 81;

std::string cardName(int32_t id) { return "card" + std::to_string(id); }

} // namespace

ReinforceInfoDialog::ReinforceInfoDialog(const Robos& robos, std::string title, std::string desc, Callback callback)
    : title_(std::move(title))
    , desc_(std::move(desc))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    for (const auto& [id, robo] : robos)
        ids_.push_back(id);
    std::sort(ids_.begin(), ids_.end());
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    UiPorts::assetSource().loadLocaleUI("txt_close", loads_->into("txt_close"));
    for (int32_t id : ids_)
        UiPorts::assetSource().loadCard(id, loads_->into(cardName(id)));
}

std::shared_ptr<ReinforceInfoDialog> ReinforceInfoDialog::show(int, const Robos& robos, const std::string& title,
                                                               const std::string& desc, Callback callback)
{
    // Owned by a shared pointer from the start, since create() and close() call
    // shared_from_this().
    auto dialog = std::make_shared<ReinforceInfoDialog>(robos, title, desc, std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

void ReinforceInfoDialog::showPlanetNotice(const Robos& robos)
{
    if (robos.empty())
        return;
    // The description decides: robos whose text comes out empty get no dialog.
    const std::string desc = ReinforcedRoboWrapper::getMainDesc(robos, false);
    if (!desc.empty())
        show(TYPE_PLANET, robos, ReinforcedRoboWrapper::getMainTitle(robos, false), desc);
}

ReinforceInfoDialog::Robos ReinforceInfoDialog::untoldInLobby(bool LocalData::*seen, bool match, bool raid)
{
    const auto local = DataStorage::getLocalData();
    // The member pointer names the flag, so each lobby can keep its own. Without local data
    // nothing could be recorded, and so nothing counts as untold.
    if (!local || (*local).*seen)
        return {};
    const auto& list = UserDataWrapper::wrapper.getReinforcedRoboList();
    return ReinforcedRoboWrapper::getReinforcedRoboWrappers(list ? &*list : nullptr, -1, match, raid);
}

void ReinforceInfoDialog::tellInLobby(bool LocalData::*seen, const Robos& robos)
{
    // The flag is saved before the dialog is tried, so robos without a description count as told
    // too, though nothing is shown for them.
    if (const auto local = DataStorage::getLocalData()) {
        (*local).*seen = true;
        DataStorage::saveLocalData();
    }
    showPlanetNotice(robos);
}

bool ReinforceInfoDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

bool ReinforceInfoDialog::rowScrolls() const { return cardGroup_ && !cardGroup_->isShortSwipeRange(); }

// The entries move left, to negative x, as the row scrolls: an x of -118 reads as 118, one card.
double ReinforceInfoDialog::rowScroll() const { return cardGroup_ ? -cardGroup_->_entities->x : 0; }

// Needs the card's sprite in cards_ and costShown_ already sized, as create() arranges. A missing
// picture leaves the card blank but still in its place.
void ReinforceInfoDialog::drawCard(size_t position, const std::shared_ptr<const plat::Bitmap>& picture)
{
    plat::Bitmap canvas(CARD_WIDTH, CARD_HEIGHT);
    plat::Bitmap face = picture ? *picture : plat::Bitmap();
    const auto def = GameSetting::getRoboDef(ids_[position]);
    const bool cost = def && def->paramType != RoboDef::PARAM_MATERIAL && !face.empty();
    // Stamped on the picture before it is centred, so that the label keeps its place on the card
    // whatever the picture's size.
    if (cost)
        CardCost::stamp(face, def->cost);
    costShown_[position] = cost && CommonUIDesc::roboCardSpriteCostLabel;
    if (!face.empty())
        UiCanvas::stamp(canvas, face, LayoutManager::CENTER_MIDDLE);
    cards_[position]->load(canvas);
}

void ReinforceInfoDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const std::string& body = CommonUIDesc::gothicFontName;

    UiTextStyle descStyle;
    descStyle.width = DESC_WIDTH;
    descStyle.font = body;
    descStyle.size = 22;
    descStyle.color = DESC_COLOR;
    descStyle.wordWrap = true;
    auto description = UiTextFields::make(descStyle, desc_);
    // Measured before anything is drawn, since the window, band and box take their heights from
    // it. A text 60 high gives a window of 416, a band of 244 and a box of 76.
    const double descHeight = description->height();
    windowHeight_ = WINDOW_BASE_HEIGHT + descHeight;
    const double windowX = std::floor((Zo::width - WINDOW_WIDTH) / 2.0);
    windowY_ = std::floor((Zo::height - windowHeight_) / 2);

    plat::Bitmap veil(int(Zo::width), int(Zo::height + VEIL_OVERHANG), DIM_COLOR);
    plat::Bitmap window
        = ScaledBitmap::createScale9GridBitmapData("mat_orange", 15, 15, 2, 2, WINDOW_WIDTH, windowHeight_);
    // A plain orange window stands in when the 9-slice picture gives nothing, so the texts still
    // have a ground.
    if (window.empty())
        window = plat::Bitmap(WINDOW_WIDTH, int(windowHeight_), 0xFFFF9933);
    // The band runs from 63 to 247 + descHeight, between the two dotted lines. For a text 60 high
    // it ends at 307, and the lower line lies at 416 - 107 = 309.
    const plat::Bitmap band(ROW_WIDTH, int(184 + descHeight), BAND_COLOR);
    window.copyPixels(band, band.rect(), 3, 63, true);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(ROW_WIDTH, 2);
        window.copyPixels(line, line.rect(), 3, 61, true);
        window.copyPixels(line, line.rect(), 3, int(windowHeight_) - 107, true);
    }
    const plat::Bitmap box = ScaledBitmap::createScale9GridBitmapData(YELLOW_BOX, 15, 15, 2, 2, DESC_BOX_WIDTH,
                                                                      16 + descHeight);
    const double boxX = (WINDOW_WIDTH - DESC_BOX_WIDTH) / 2;
    if (!box.empty())
        window.copyPixels(box, box.rect(), int(boxX), int(DESC_TOP), true);
    // The box starts 31 from the window's left edge and the text 45, which leaves 14 on each side;
    // the 16 added to the box's height are 8 above and 8 below the text.
    description->setPosition((WINDOW_WIDTH - DESC_WIDTH) / 2, DESC_TOP + 8);
    description->drawOnto(window);

    UiTextStyle titleStyle;
    titleStyle.width = WINDOW_WIDTH - 50;
    titleStyle.font = body;
    titleStyle.size = 32;
    titleStyle.color = 0xFFFFFFFF;
    titleStyle.align = plat::TextAlign::CENTER;
    titleStyle.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto title = UiTextFields::make(titleStyle, title_);
    UiCanvas::stamp(window, *title, LayoutManager::CENTER_TOP, 0, 8);
    // Only now is the window complete: later drawing into it would not reach the veil, which is
    // what the background shows.
    veil.copyPixels(window, window.rect(), int(windowX), int(windowY_), true);
    const auto mark = CommonUIDesc::builtIn(SP_ROBO_MARK);
    // Uses the width of the text itself, not of its 670 wide box, so that the mark ends right
    // where the centred title begins.
    const double titleLeft = windowX + (WINDOW_WIDTH - title->textWidth()) / 2;
    veil.copyPixels(mark->bitmap, mark->bitmap.rect(), int(titleLeft - mark->bitmap.width()), int(windowY_ - 22), true);
    auto background = std::make_shared<zokr::ZoSprite>(0, 0);
    background->load(veil);
    add(background);

    // The lights are entries of the row too, so that they move with it under its clip; only the
    // cards measure it.
    cardGroup_ = std::make_shared<SwipeableGroup>(true);
    cardGroup_->width = ROW_WIDTH;
    cardGroup_->height = ROW_HEIGHT;
    cardGroup_->x = windowX + 3;
    cardGroup_->y = windowY_ + ROW_TOP;
    cardGroup_->setSwipeRange(0, ROW_WIDTH);
    cardGroup_->setScissorEnabled(true);
    cardGroup_->updateScrollBarAddTiming = false;
    add(cardGroup_);
    // Sized before the loop, because drawCard() writes into it by position.
    costShown_.assign(ids_.size(), false);
    const auto light = CommonUIDesc::builtIn(CARD_LIGHT);
    auto measured = std::make_shared<SwipeableGroup::Members>();
    // Six cards take 708 of the row's 714; a seventh makes 826, and the row is wider than its box.
    for (size_t i = 0; i < ids_.size(); ++i) {
        auto card = std::make_shared<zokr::ZoSprite>(CARD_WIDTH * double(i), 0);
        cards_.push_back(card);
        measured->push_back(card);
        drawCard(i, loads_->get(cardName(ids_[i])));
        cardGroup_->add(card);
        auto glow = std::make_shared<zokr::ZoSprite>(0, 0, light);
        // Placed after construction, since centring needs the width the light's picture gave the
        // sprite. Half of any excess over the card hangs out on each side.
        glow->x = card->x + (CARD_WIDTH - glow->width) / 2;
        glow->y = (CARD_HEIGHT - glow->height) / 2;
        glow->blend = &zokr::ZoBlendMode::ADD;
        cardGroup_->add(glow);
        lights_.push_back(glow);
    }
    cardGroup_->setSwipeableMembers(measured);
    barGroup_ = std::make_shared<zokr::ZoGroup>(0, 0);
    add(barGroup_);
    cardGroup_->initScrollBar(barGroup_);

    closeButton_ = PlateButton::make(loads_->get("txt_close"), BUTTON_WIDTH, BUTTON_HEIGHT);
    closeButton_->setType(ButtonBase::TYPE_CANCEL);
    closeButton_->x = windowX + (WINDOW_WIDTH - BUTTON_WIDTH) / 2.0;
    closeButton_->y = windowY_ + windowHeight_ - 14 - BUTTON_HEIGHT;
    closeButton_->setButtonCallback(guard([this] { close(); }));
    add(closeButton_);
    setHardwareBackKeyButton(closeButton_);

    // The lights start pulsing from this callback, and pulsing_ lets that happen once even if it
    // is called again.
    CommonUIDesc::moveonSprite(shared_from_this(), 1, guard([this] {
        if (pulsing_)
            return;
        pulsing_ = true;
        for (const auto& glow : lights_)
            glow->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO, -1);
    }));
}

void ReinforceInfoDialog::close()
{
    // The pop may drop the last other reference to the dialog, so this one keeps it alive to the
    // end of the function.
    auto keep = shared_from_this();
    const Callback callback = callback_;
    Zo::popState();
    // Called after the pop, so that a state the callback pushes is not the one taken away.
    if (callback)
        callback();
}

void ReinforceInfoDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
