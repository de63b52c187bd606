/*
 * Paints a guide page into a single bitmap while loading, then shows it and stops the game clock.
 * The constructor starts the load that isLoaded() waits for, and create() adds the page and sets
 * off two nested timers: the heading slides in, then the clock is suspended and closing is
 * allowed. close() undoes this in turn: it resumes the clock, waits a moment, pops the state and
 * only then calls the caller's callback.
 */
#include "tav/battle/GuideDialog.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/TextField.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr uint32_t BACKDROP_COLOR = 0xCC000000;
constexpr double PICTURE_TOP = 26;
constexpr double TEXT_GAP = 16;
constexpr double TEXT_MARGIN = 20;
constexpr double HEADING_SPEED = 1750;

} // namespace

GuideDialog::GuideDialog(Arguments arguments)
    : arguments_(std::move(arguments))
{
    // Counted before the load begins, so isLoaded() stays false until the callback has run, with
    // or without a picture.
    ++loadCountdown;
    RsrcManager::loadLocaleImage("guide" + std::to_string(arguments_.id), guard([this](const RsrcManager::Picture& picture) {
        --loadCountdown;
        // The canvas is 200 taller than the screen and the page sits at y -100, which leaves a
        // margin of 100 above and below. Vertical positions on it therefore carry an extra 100:
        // the picture at 126 shows at 26 on screen.
        plat::Bitmap canvas(int(Zo::width), int(Zo::height) + 200, BACKDROP_COLOR);
        // The text hangs below this line; without a picture it starts at 126 + 16 = 142 on the
        // canvas, 42 on screen.
        double bottom = 100 + PICTURE_TOP;
        if (picture) {
            const double px = (Zo::width - picture->width()) / 2;
            canvas.draw(*picture, plat::Matrix2D::translation(px, 100 + PICTURE_TOP));
            bottom += picture->height();
        }
        UiTextStyle look;
        look.width = Zo::width - 2 * TEXT_MARGIN;
        look.font = CommonUIDesc::gothicFontName;
        look.size = Zo::getLocale() == "ja" ? 31 : 25;
        look.color = 0xFFFFFF;
        look.align = plat::TextAlign::CENTER;
        look.wordWrap = true;
        look.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
        auto text = UiTextFields::make(look, GameSetting::getGuide(arguments_.id));
        text->setPosition(TEXT_MARGIN, bottom + TEXT_GAP);
        text->drawOnto(canvas);
        page_ = std::make_shared<zokr::ZoExtendedSprite>(0, -100);
        page_->load(canvas);
    }));
}

void GuideDialog::create()
{
    SoundEffectDesc::play("guide");
    // The default layer is global, so it is put back before create() returns; the heading, made
    // later in a timer, sets its own layer for that reason.
    const int32_t layer = Zo::defaultDrawingLayer;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    // When no page has been painted, an empty one of the same size and place takes the tap that
    // closes the dialog.
    if (!page_)
    {
        page_ = std::make_shared<zokr::ZoExtendedSprite>(0, -100);
        page_->width = Zo::width;
        page_->height = Zo::height + 200;
    }
    page_->drawingLayer = Zo::DRAWINGLAYER_FORE;
    page_->mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) { close(); });
    add(page_);
    CommonUIDesc::moveonSprite(page_, 1);
    Zo::defaultDrawingLayer = layer;
    Zo::scheduleCallback(HEADING_DELAY_MS, guard([this] {
        if (const auto picture = CommonUIDesc::ImgGuide()) {
            auto heading = std::make_shared<zokr::ZoSprite>(0, 0, picture);
            heading->drawingLayer = Zo::DRAWINGLAYER_FORE;
            // Starts a full width left of the screen; the path's end point is the heading's
            // centre, so it comes to rest in the top left corner.
            heading->make(-heading->width, 0);
            add(heading);
            auto path = std::make_shared<zokr::ZoPath>();
            path->add(heading->width / 2, heading->height / 2, HEADING_SPEED);
            heading->followPath(path);
        }
        Zo::scheduleCallback(FREEZE_DELAY_MS, guard([this] {
            if (alreadyClosed)
                return;
            // This comes 80 + 420 = 500 ms after create(). Until initialized is set here close()
            // does nothing, and the lock adds another 500 ms on Zo::timer().
            Zo::suspend(true);
            initialized = true;
            closeLockTime = Zo::timer() + CLOSE_LOCK_MS;
        }));
    }));
}

void GuideDialog::close()
{
    if (!initialized || Zo::timer() < closeLockTime)
        return;
    // Pushes the lock ten seconds ahead, so that further taps during the short wait below cannot
    // pop the state a second time.
    closeLockTime = Zo::timer() + 10000;
    CommonUIDesc::playOkSound();
    alreadyClosed = true;
    Zo::suspend(false);
    Zo::scheduleCallbackRealTime(CLOSE_MS, guard([this] {
        // Copied out first, since popping the state may release this dialog together with its
        // arguments.
        auto callback = arguments_.callback;
        Zo::popState();
        if (callback)
            callback();
    }));
}

} // namespace tav
