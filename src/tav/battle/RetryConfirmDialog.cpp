/*
 * Builds the window that asks whether to retry a battle and passes the player's choice to the
 * caller's callback. The constructor starts the picture and voice loads and counts the outstanding
 * ones in loadCountdown; create() then lays the window out, using the pictures stored by those
 * loads. The height of the wrapped description sizes the window, and the other positions follow
 * from it. After a retry choice the caller closes the window and can have the holdings line
 * refreshed, while cancelling closes it first and then reports.
 */
#include "tav/battle/RetryConfirmDialog.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/VisiblePart.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

constexpr int WINDOW_WIDTH = 510;
// Two buttons with 30 px margins at the sides leave 30 px between them: 510 - 2 * 30 - 2 * 210 =
// 30.
constexpr int BUTTON_WIDTH = 210;
constexpr int BUTTON_HEIGHT = 81;
constexpr int COST_BOX_WIDTH = 174;
constexpr int COST_BOX_HEIGHT = 54;
// The line of the 24 px number font the cost is written in.
constexpr double COST_HEIGHT = 28;
// The dotted lines over and under the cost: the first 86 px plus the description's height from the
// top, the second 104 px above the bottom.
constexpr double UPPER_DOTS = 86, LOWER_DOTS = 104, DOTS_HEIGHT = 2;
constexpr uint32_t WINDOW_GROUND = 0xF0283440;

// Only the first mark is replaced, and a text without the mark comes back unchanged.
std::string replacedFirst(std::string text, const std::string& mark, const std::string& by)
{
    const size_t at = text.find(mark);
    if (at != std::string::npos)
        text.replace(at, mark.size(), by);
    return text;
}

std::shared_ptr<ZoTextLabel> line(double x, double y, uint32_t width, double size, const std::string& text,
                                  const std::string& align = "center", bool wrap = false)
{
    auto label = std::make_shared<ZoTextLabel>(x, y, width, CommonUIDesc::gothicFontName, size,
                                               plat::BitmapFilter(CommonUIDesc::GLOW_BLACK), 0xFFFFFFFF, align, 0,
                                               std::nullopt, wrap);
    label->setText(text);
    label->drawingLayer = Zo::DRAWINGLAYER_FORE;
    return label;
}

// Where a line's letters stand within its label.
plat::PixelRect letters(const ZoTextLabel& label)
{
    // Measures the visible pixels, not the label's box, so spacing can be even to the eye. A label
    // with nothing visible still reserves its full height.
    plat::PixelRect rect = visibleRect(label.labelText()->render(), LETTER_ALPHA);
    if (rect.empty())
        rect = {0, 0, 0, int(label.height)};
    return rect;
}

} // namespace

RetryConfirmDialog::RetryConfirmDialog(Arguments arguments)
    : arguments_(std::move(arguments))
{
    // Counts the load before it starts and returns the handler that stores the picture and counts
    // it off. The handler keeps a reference to its target, so pass only members, never a local
    // variable.
    auto take = [this](std::shared_ptr<plat::Bitmap>& into) {
        ++loadCountdown;
        return guard([this, &into](const RsrcManager::Picture& picture) {
            into = picture;
            --loadCountdown;
        });
    };
    RsrcManager::loadUI("dotline", take(dotline_));
    RsrcManager::loadUI("retryimage", take(picture_));
    RsrcManager::loadLocaleUI("txt_run", take(runCaption_));
    RsrcManager::loadLocaleUI("txt_cancel", take(cancelCaption_));
    if (const auto voices = GameSetting::getUIVoice("zone.retry"))
        for (int32_t voice : *voices) {
            // Voices are loaded ahead and counted like the pictures, but the handler keeps
            // nothing.
            ++loadCountdown;
            RsrcManager::loadVoice(std::to_string(voice), guard([this](const auto&) { --loadCountdown; }));
        }
}

std::string RetryConfirmDialog::holdingsText() const
{
    return holdings_ ? holdings_->getText() : "";
}

void RetryConfirmDialog::refreshHoldings()
{
    // Does nothing before create() has made the label or after it is disposed, so a late call from
    // the caller is harmless. The metal is read afresh each time.
    if (holdings_ && !holdings_->disposed)
        holdings_->setText(replacedFirst(GameSetting::getUIText("confirm.has.metal"), "%1",
                                         CommonUIDesc::getNumStringCommas(UserDataWrapper::wrapper.getMetal())));
}

void RetryConfirmDialog::create()
{
    // The default layer is shared by all sprites, so it is put back at the end; a return added in
    // between would leave it changed.
    const int32_t layer = Zo::defaultDrawingLayer;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    CommonUIDesc::playUIVoice("zone.retry");

    const auto& rule = GameSetting::def ? GameSetting::def->rule : nullptr;
    std::string key = "battle.confirm.retry.desc";
    if (arguments_.existsTreasure)
        key += ".treasure";
    // Without a rule both numbers read 0.
    description_ = replacedFirst(replacedFirst(GameSetting::getUIText(key), "%1",
                                               std::to_string(rule ? rule->retryCombineCardNum : 0)),
                                 "%2", std::to_string(rule ? rule->retryCombineCardLevel : 0));
    // The description wraps in its width, and its height sizes the window.
    auto description = line(0, 0, 450, 23, description_, "left", true);
    const double h = description->height;

    auto backdrop = std::make_shared<zokr::ZoSprite>(0, 0);
    backdrop->create(int(Zo::width), int(Zo::height) + 100, 0x77000000);
    add(backdrop);
    // The 334 px are everything but the description. The band between the dotted lines is
    // therefore always 142 px, as h cancels out: with h = 66 the window is 400 px high and the
    // band runs from 154 to 296.
    const double windowH = 334 + h;
    const double wx = (Zo::width - WINDOW_WIDTH) / 2;
    const double wy = (Zo::height - windowH) / 2;
    const int height = int(windowH);
    retryLine_ = arguments_.restFreeRetryNum > 0
                   ? replacedFirst(GameSetting::getUIText("battle.confirm.retry.free"), "%1",
                                   std::to_string(arguments_.restFreeRetryNum))
                   : GameSetting::getUIText("confirm.use.metal");
    auto retryLine = line(wx, 0, WINDOW_WIDTH, 23, retryLine_);
    holdings_ = line(wx + (WINDOW_WIDTH - 300) / 2, 0, 300, 23, "");
    // The text must be set before its letters are measured below.
    refreshHoldings();
    // The retry line, the cost box and the holdings line share the band between the two dotted
    // lines, one under the other with equal room between them: at 204, 150 and 110 px above the
    // bottom the lines' letters reached into the box and onto the lower dotted line.
    const plat::PixelRect retryLetters = letters(*retryLine);
    const plat::PixelRect heldLetters = letters(*holdings_);
    const double bandTop = UPPER_DOTS + h + DOTS_HEIGHT;
    const double bandBottom = windowH - LOWER_DOTS;
    // Four equal gaps: above, between and below the three parts. With letters 20 px high on both
    // lines, (142 - 20 - 54 - 20) / 4 = 12, so the parts start at 166, 198 and 264 when h = 66.
    // The lower limit of 0 keeps tall letters from turning the gaps negative and overlapping the
    // parts.
    const double room
        = std::max(0.0, (bandBottom - bandTop - retryLetters.height - COST_BOX_HEIGHT - heldLetters.height) / 4);
    const double retryTop = bandTop + room;
    const double costBoxTop = retryTop + retryLetters.height + room;
    const double heldTop = costBoxTop + COST_BOX_HEIGHT + room;
    const double costMiddle = costBoxTop + COST_BOX_HEIGHT / 2.0;
    const double costTop = costMiddle - COST_HEIGHT / 2;
    plat::Bitmap canvas(WINDOW_WIDTH, height);
    // The frame's centre is see-through: without a ground the battle would show through the texts.
    panelcanvas::drawAt(canvas, panelcanvas::box(WINDOW_WIDTH - 8, height - 8, WINDOW_GROUND), 4, 4);
    panelcanvas::drawAt(canvas, panelcanvas::frame("mat_unit", 15, WINDOW_WIDTH, height), 0, 0);
    panelcanvas::drawAt(canvas, panelcanvas::box(WINDOW_WIDTH - 4, int(40 + h), 0x26000000), 2, 48);
    // The dotted lines are optional; the layout does not depend on the picture.
    if (dotline_ && !dotline_->empty()) {
        const plat::Bitmap dots = dotline_->scaled(WINDOW_WIDTH - 6, int(DOTS_HEIGHT));
        for (const double y : {48.0, UPPER_DOTS + h, windowH - LOWER_DOTS})
            panelcanvas::drawAt(canvas, dots, 3, y);
    }
    panelcanvas::drawAt(canvas, panelcanvas::frame("mat_unit_black2", 15, WINDOW_WIDTH, 109), 0, height - 109, 0.15);
    panelcanvas::drawAt(canvas, panelcanvas::frame("mat_black", 7, COST_BOX_WIDTH, COST_BOX_HEIGHT),
                        (WINDOW_WIDTH - COST_BOX_WIDTH) / 2.0, costBoxTop, 0.15);
    window_ = std::make_shared<zokr::ZoSprite>(wx, wy);
    window_->keepBitmapData(true);
    window_->load(canvas);
    add(window_);
    add(line(wx, wy + 6, WINDOW_WIDTH, 29, GameSetting::getUIText("battle.confirm.retry.title")));
    // The label was made at 0, 0 because its height had to be known before the window's position;
    // here it moves to its place.
    description->make(wx + 48, wy + 68);
    add(description);
    descriptionLabel_ = description;
    // Letters start some pixels below their label's top, so the label is raised by that offset:
    // with an offset of 5 it sits 5 px above retryTop. The holdings line is placed the same way.
    retryLine->y = wy + retryTop - retryLetters.y;
    add(retryLine);
    retryLineLabel_ = retryLine;
    // Kept in screen coordinates, unlike the box drawn on the canvas, which is relative to the
    // window.
    costBox_ = {int(wx + (WINDOW_WIDTH - COST_BOX_WIDTH) / 2.0), int(wy + costBoxTop), COST_BOX_WIDTH, COST_BOX_HEIGHT};
    // The cost stands right of the stone, both inside the dark cost box, so the stone never covers it.
    cost_ = std::make_shared<ZoTextLabel>(wx + 218, wy + costTop, 110, "number", 24, std::nullopt,
                                          0xFFFFFFFF, "right");
    cost_->setText(CommonUIDesc::getNumStringCommas(arguments_.retryUseMetal));
    add(cost_);
    holdings_->y = wy + heldTop - heldLetters.y;
    add(holdings_);
    if (const auto stone = CommonUIDesc::builtIn("magicstone")) {
        // Centred in the cost box, on the cost's line.
        stone_ = std::make_shared<zokr::ZoSprite>(wx + 174, wy + costMiddle - stone->bitmap.height() / 2.0, stone);
        add(stone_);
    }
    if (picture_) {
        auto corner = std::make_shared<zokr::ZoSprite>(wx - 120, wy - 86);
        corner->load(*picture_);
        add(corner);
    }

    // The two buttons swap sides by platform: retry stands left on Android and right elsewhere.
    const bool android = Zo::isAndroidPlatform();
    const double leftX = wx + 30;
    const double rightX = wx + WINDOW_WIDTH - 30 - BUTTON_WIDTH;
    const double by = wy + windowH - 13 - BUTTON_HEIGHT;
    ok_ = PlateButton::make(runCaption_, BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::ORANGE);
    ok_->setType(ButtonBase::TYPE_OFF);
    ok_->make(android ? leftX : rightX, by);
    // Pressing this does not close the window. The caller gets one function to refresh the
    // holdings and one to close, and calls them when its own work allows; without a callback the
    // button does nothing.
    ok_->setButtonCallback(guard([this] {
        if (arguments_.callback)
            arguments_.callback(CHOOSE_RETRY, guard([this] { refreshHoldings(); }), guard([] { Zo::popState(); }));
    }));
    add(ok_);
    cancel_ = PlateButton::make(cancelCaption_, BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::GREEN);
    cancel_->setType(ButtonBase::TYPE_CANCEL);
    cancel_->make(android ? rightX : leftX, by);
    cancel_->setButtonCallback(guard([this] {
        // Copied first, so the call after popState does not rely on the dialog's own arguments
        // still existing. The two functions passed are empty because the window is already closed.
        auto callback = arguments_.callback;
        Zo::popState();
        if (callback)
            callback(CHOOSE_CANCEL, {}, {});
    }));
    add(cancel_);
    // The hardware back key acts as cancel, so leaving that way also reports CHOOSE_CANCEL.
    setHardwareBackKeyButton(cancel_);
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
    Zo::defaultDrawingLayer = layer;
}

} // namespace tav
