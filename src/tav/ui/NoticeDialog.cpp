/*
 * Runs a tutorial notice through timed steps. The constructor starts the picture's load, and
 * isLoaded() holds the state back until that is done. create() waits the caller's delay before
 * setup() draws veil, picture and text into one sprite and then brings in the guide. Tap and back
 * key both end in requestClose(), where a single time lock decides whether the request counts.
 */
#include "tav/ui/NoticeDialog.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <cmath>

namespace tav {

using zokr::Zo;

namespace {

constexpr const char* PICTURE = "picture";

// The signed difference keeps the order right when the millisecond clock wraps: now 0xFFFFFF00 is
// before limit 0x00000100. It holds while the two lie less than 2^31 ms apart.
bool before(uint32_t now, uint32_t limit) { return int32_t(now - limit) < 0; }

} // namespace

NoticeDialog::NoticeDialog(int id, int delay, Callback callback)
    : id_(id)
    , delay_(delay)
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadLocaleImage("notice" + std::to_string(id_), loads_->into(PICTURE));
}

std::shared_ptr<NoticeDialog> NoticeDialog::show(int id, int delayMs, Callback callback)
{
    auto dialog = std::make_shared<NoticeDialog>(id, delayMs, std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

bool NoticeDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void NoticeDialog::create()
{
    Zo::scheduleCallback(delay_, guard([this] { setup(); }));
}

void NoticeDialog::setup()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    if (auto* camera = Zo::camera())
        camera->flash(FLASH_MS, FLASH_COLOR);
    // Set before the tap and back-key handlers are attached, so that they never meet the initial
    // 0.
    closeLockTime_ = Zo::realTime + CLOSE_LOCK_MS;
    SoundEffectDesc::play("guide");
    CommonUIDesc::playUIVoice("guide");

    // With the sprite at y -100, the 200 extra pixels reach 100 px beyond the canvas at top and
    // bottom. Positions on the veil are thus 100 more than on the canvas.
    plat::Bitmap veil(int(Zo::width), int(Zo::height) + VEIL_OVERHANG, VEIL_COLOR);
    const auto picture = loads_->get(PICTURE);
    const double pictureHeight = picture ? picture->height() : 0;
    if (picture)
        veil.copyPixels(*picture, picture->rect(), int(std::floor((veil.width() - picture->width()) / 2.0)),
                        int(PICTURE_TOP), true);
    UiTextStyle style;
    style.width = veil.width() - 2 * TEXT_INSET;
    style.font = CommonUIDesc::gothicFontName;
    style.size = Zo::isLocaleTovanel() ? 25 : 31;
    style.color = 0xFFFFFFFF;
    style.align = plat::TextAlign::CENTER;
    style.bold = true;
    style.wordWrap = true;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    auto text = UiTextFields::make(style, GameSetting::getNotice(id_));
    // A picture 300 px high spans 126 to 426 on the veil and the text starts at 442, 16 px below
    // it. Without a picture the text starts at 142.
    text->setPosition(TEXT_INSET, pictureHeight + TEXT_BELOW_PICTURE);
    text->drawOnto(veil);

    canvas_ = std::make_shared<zokr::ZoExtendedSprite>(0, CANVAS_Y);
    canvas_->load(veil);
    canvas_->mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) { requestClose(); });
    canvas_->enableMouseClicks(true);
    add(canvas_);
    CommonUIDesc::moveonSprite(canvas_, 1);

    Zo::scheduleCallback(GUIDE_DELAY_MS, guard([this] {
        // The layer made in setup() has ended with its scope by the time this runs, so the
        // callback makes its own.
        ForeDrawingLayer layer;
        guide_ = std::make_shared<zokr::ZoSprite>(0, 0, CommonUIDesc::ImgGuide());
        // Starts just outside the left edge. The path's point, half the figure's width and height,
        // is where its centre lies when it stands at 0, 0.
        guide_->x = -guide_->width;
        add(guide_);
        auto path = std::make_shared<zokr::ZoPath>();
        path->add(guide_->width / 2, guide_->height / 2, GUIDE_SPEED);
        guide_->followPath(path);
    }));
    setHardwareBackKeyFunction(guard([this] { requestClose(); }));
}

void NoticeDialog::requestClose()
{
    if (before(Zo::realTime, closeLockTime_))
        return;
    // Locks out further requests while the pop is pending; a second tap within those 150 ms would
    // otherwise pop another state.
    closeLockTime_ = Zo::realTime + CLOSED_LOCK_MS;
    CommonUIDesc::playOkSound();
    Zo::scheduleCallback(POP_DELAY_MS, guard([this] {
        // Copied first because popping may release the dialog and its member with it. The callback
        // runs after the pop, so a state it pushes is not the one removed.
        const Callback callback = callback_;
        Zo::popState();
        if (callback)
            callback();
    }));
}

void NoticeDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
