/*
 * Plays the steps shown after a defeat one after the other on a phase chain: caption, hint, deck
 * experience, supporter follow step and closing label. The constructor starts the loads and builds
 * the deck strip, create builds the caption and queues the steps, and each step goes on by calling
 * the continuation it is given. The deck step cannot pass its continuation to the strip, whose
 * callback is fixed at construction, so deckNext_ carries it from phaseShowDeckRobo to gaugesDone.
 */
#include "tav/battle/result/LoseDialog.h"

#include "tav/battle/result/ResultFormats.h"
#include "tav/battle/result/SupporterFollowStep.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoMath.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

// The base is built before arguments is moved from, so it still finds the callback there.
LoseDialog::LoseDialog(Arguments arguments)
    : ResultScreen(arguments.callback)
    , arguments_(std::move(arguments))
{
    // Stays in force until the finish step sets the layer back to the fore one. The caption and
    // the hint step ask for the fore layer themselves through ForeDrawingLayer.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    loadVoices("zone.failed");
    deck_ = std::make_unique<DeckExpStrip>(0, arguments_.addExp, guard([this] { gaugesDone(); }));
}

void LoseDialog::create()
{
    width = Zo::width;
    height = Zo::height;
    CommonUIDesc::playUIVoice("zone.failed");
    backdrop(BACKDROP_COLOR);

    plat::Bitmap panel(CAPTION_WIDTH, CAPTION_HEIGHT);
    panel.fillRect({0, CAPTION_HEIGHT - 8, CAPTION_WIDTH, 8}, 0xFF8A3FB8);
    UiTextStyle style;
    style.font = CommonUIDesc::titleFontName;
    style.size = 92;
    style.color = 0xFFDDDDDD;
    style.width = CAPTION_WIDTH - 4;
    style.align = plat::TextAlign::RIGHT;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    auto text = UiTextFields::make(style, GameSetting::getUIText("battle.reward.lose"));
    UiCanvas::stamp(panel, *text, LayoutManager::LEFT_MIDDLE);
    {
        ForeDrawingLayer fore;
        // Starts one caption width to the left of the screen, just out of sight.
        caption_ = std::make_shared<zokr::ZoSprite>(-CAPTION_WIDTH, CAPTION_TOP);
        caption_->load(panel);
        add(caption_);
    }
    deck_->addTo(*this);

    chain_
        .then("caption",
            [this](const auto& next) {
                auto path = std::make_shared<zokr::ZoPath>();
                // The target is the centre of the sprite: x = 380 / 2 = 190 and y = 68 + 108 / 2 =
                // 122 bring it to rest flush with the left edge at its starting height. The chain
                // waits another 100 ms after it arrives.
                path->add(CAPTION_WIDTH / 2.0, CAPTION_TOP + CAPTION_HEIGHT / 2.0, CAPTION_SPEED,
                    chain_.guard([this, next] { chain_.after(100, next); }));
                caption_->followPath(path);
            })
        .then("hint", [this](const auto& next) { phaseHint(next); })
        .then("deckExp", [this](const auto& next) { phaseShowDeckRobo(next); })
        .then("follow",
            [this](const auto& next) {
                SupporterFollowStep::run(
                    chain_, arguments_.supportedUserProfileData, arguments_.isMaxFollowNum, 0, next);
            })
        .then("finish", [this](const auto&) {
            Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
            finishLabel(FINISH_DELAY_MS);
        });
    chain_.start();
}

void LoseDialog::phaseHint(const ResultPhaseChain::Next& next)
{
    ForeDrawingLayer fore;
    // The one number picks both texts, so each "hint.title." key needs a "hint.message." key with
    // the same number.
    hint_ = ResultFormats::hintNumber(GameSetting::getHintNum(), zokr::ZoMath::random());
    UiTextStyle style;
    style.font = CommonUIDesc::gothicFontName;
    style.size = 23;
    style.color = 0xFFFFFFFF;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_GRAY);
    style.width = 500;
    auto title = UiTextFields::make(style, GameSetting::getUIText("hint.title." + std::to_string(hint_)));
    style.width = 430;
    style.wordWrap = true;
    auto message = UiTextFields::make(style, GameSetting::getUIText("hint.message." + std::to_string(hint_)));
    // Must come before the height is read, since the panel is sized from it.
    UiTextFields::fitHeight(*message);
    const int messageHeight = std::max(0, int(message->height()));
    // For a message 60 high the panel is 174 high and the blur 156. The blur is drawn from y = 18,
    // so the bulb at the top stands out above it by that much.
    plat::Bitmap panel(HINT_WIDTH, 114 + messageHeight);
    plat::Bitmap blur
        = ScaledBitmap::createScale9GridBitmapData("mat_black_blur", 30, 30, 4, 4, HINT_WIDTH, 96 + messageHeight);
    plat::DrawOptions half;
    half.color.alphaMultiplier = 0.5;
    panel.draw(blur, plat::Matrix2D::translation(0, panel.height() - blur.height()), half);
    if (const auto bulb = CommonUIDesc::builtIn("ico_lightbulb"))
        panel.copyPixels(bulb->bitmap, bulb->bitmap.rect(), 0, 0, true);
    title->setPosition(57, 46);
    title->drawOnto(panel);
    message->setPosition(86, 80);
    message->drawOnto(panel);
    hintPanel_ = std::make_shared<zokr::ZoSprite>(Zo::width - 50 - HINT_WIDTH, 28);
    hintPanel_->load(panel);
    add(hintPanel_);
    CommonUIDesc::moveonSprite(hintPanel_, 1);
    // The chain goes on after a fixed time and does not wait for a signal from the panel's entry.
    chain_.after(800, next);
}

void LoseDialog::phaseShowDeckRobo(const ResultPhaseChain::Next& next)
{
    // Has to be stored before the gauges can run, because gaugesDone does nothing while it is
    // empty.
    deckNext_ = next;
    deck_->slideIn(chain_.guard([this] {
        chain_.after(200, [this] {
            deck_->release();
            SoundEffectDesc::play("gauge");
            // A deck without any robo has no gauge to finish: it goes on after a gauge's time.
            if (!deck_->hasRobo())
                chain_.after(DeckExpStrip::GAUGE_MS, [this] { gaugesDone(); });
        });
    }));
}

// Reached from the strip's first finished gauge or, for a deck without robos, from the timer. The
// continuation is taken out and the member cleared before it is called, so a second call finds
// nothing and the chain cannot advance twice. The explicit clearing is needed because a moved-from
// callable is not sure to be empty.
void LoseDialog::gaugesDone()
{
    if (const auto next = std::move(deckNext_)) {
        deckNext_ = nullptr;
        next();
    }
}

} // namespace tav
