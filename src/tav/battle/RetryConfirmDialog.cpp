#include "tav/battle/RetryConfirmDialog.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

constexpr int WINDOW_WIDTH = 510;
constexpr int BUTTON_WIDTH = 210;
constexpr int BUTTON_HEIGHT = 81;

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

} // namespace

RetryConfirmDialog::RetryConfirmDialog(Arguments arguments)
    : arguments_(std::move(arguments))
{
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
    if (holdings_ && !holdings_->disposed)
        holdings_->setText(replacedFirst(GameSetting::getUIText("confirm.has.metal"), "%1",
                                         CommonUIDesc::getNumStringCommas(UserDataWrapper::wrapper.getMetal())));
}

void RetryConfirmDialog::create()
{
    const int32_t layer = Zo::defaultDrawingLayer;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    CommonUIDesc::playUIVoice("zone.retry");

    const auto& rule = GameSetting::def ? GameSetting::def->rule : nullptr;
    std::string key = "battle.confirm.retry.desc";
    if (arguments_.existsTreasure)
        key += ".treasure";
    description_ = replacedFirst(replacedFirst(GameSetting::getUIText(key), "%1",
                                               std::to_string(rule ? rule->retryCombineCardNum : 0)),
                                 "%2", std::to_string(rule ? rule->retryCombineCardLevel : 0));
    // The description wraps in its width, and its height sizes the window.
    auto description = line(0, 0, 450, 23, description_, "left", true);
    const double h = description->height;

    auto backdrop = std::make_shared<zokr::ZoSprite>(0, 0);
    backdrop->create(int(Zo::width), int(Zo::height) + 100, 0x77000000);
    add(backdrop);
    const double windowH = 334 + h;
    const double wx = (Zo::width - WINDOW_WIDTH) / 2;
    const double wy = (Zo::height - windowH) / 2;
    if (const auto mat = CommonUIDesc::builtIn("mat_unit")) {
        auto window = std::make_shared<zokr::ZoSprite>(wx, wy);
        window->load(ScaledBitmap::createScale9GridBitmapData(mat->bitmap, 15, 15, 2, 2, WINDOW_WIDTH, windowH));
        add(window);
    }
    add(line(wx, wy + 6, WINDOW_WIDTH, 29, GameSetting::getUIText("battle.confirm.retry.title")));
    description->make(wx + 48, wy + 68);
    add(description);
    descriptionLabel_ = description;
    retryLine_ = arguments_.restFreeRetryNum > 0
                   ? replacedFirst(GameSetting::getUIText("battle.confirm.retry.free"), "%1",
                                   std::to_string(arguments_.restFreeRetryNum))
                   : GameSetting::getUIText("confirm.use.metal");
    add(line(wx, wy + windowH - 204, WINDOW_WIDTH, 23, retryLine_));
    // The cost stands right of the stone, both inside the dark cost box, so the stone never covers it.
    cost_ = std::make_shared<ZoTextLabel>(wx + 218, wy + windowH - 160, 110, "number", 24, std::nullopt,
                                          0xFFFFFFFF, "right");
    cost_->setText(CommonUIDesc::getNumStringCommas(arguments_.retryUseMetal));
    add(cost_);
    if (const auto stone = CommonUIDesc::builtIn("magicstone")) {
        stone_ = std::make_shared<zokr::ZoSprite>(wx + 174, wy + windowH - 154, stone);
        add(stone_);
    }
    holdings_ = line(wx + (WINDOW_WIDTH - 300) / 2, wy + windowH - 110, 300, 23, "");
    refreshHoldings();
    // 110 px above the bottom, unless the line's height would take it under the buttons' tops.
    const double buttonsTop = wy + windowH - 13 - BUTTON_HEIGHT;
    holdings_->y = std::min(holdings_->y, buttonsTop - holdings_->height - 2);
    add(holdings_);
    if (picture_) {
        auto corner = std::make_shared<zokr::ZoSprite>(wx - 120, wy - 86);
        corner->load(*picture_);
        add(corner);
    }

    const bool android = Zo::isAndroidPlatform();
    const double leftX = wx + 30;
    const double rightX = wx + WINDOW_WIDTH - 30 - BUTTON_WIDTH;
    const double by = wy + windowH - 13 - BUTTON_HEIGHT;
    ok_ = PlateButton::make(runCaption_, BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::ORANGE);
    ok_->setType(ButtonBase::TYPE_OFF);
    ok_->make(android ? leftX : rightX, by);
    ok_->setButtonCallback(guard([this] {
        if (arguments_.callback)
            arguments_.callback(CHOOSE_RETRY, guard([this] { refreshHoldings(); }), guard([] { Zo::popState(); }));
    }));
    add(ok_);
    cancel_ = PlateButton::make(cancelCaption_, BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::GREEN);
    cancel_->setType(ButtonBase::TYPE_CANCEL);
    cancel_->make(android ? rightX : leftX, by);
    cancel_->setButtonCallback(guard([this] {
        auto callback = arguments_.callback;
        Zo::popState();
        if (callback)
            callback(CHOOSE_CANCEL, {}, {});
    }));
    add(cancel_);
    setHardwareBackKeyButton(cancel_);
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
    Zo::defaultDrawingLayer = layer;
}

} // namespace tav
