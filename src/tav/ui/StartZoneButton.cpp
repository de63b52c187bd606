/*
 * Composes a battle button's whole face into one bitmap, in a start or a rematch layout, and
 * passes it to the base class to show. The constructor requests the caption pictures through a
 * shared loader, and drawing takes from it whatever it can supply. A refresh with unchanged values
 * returns early; otherwise it stores the values first, because the drawing methods read them from
 * the members. A missing caption is left out, and its arrival causes no redraw here, so isLoaded()
 * should be true before the first refresh.
 */
#include "tav/ui/StartZoneButton.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "platform/bitmap/ColorTransform.h"

#include <string>

namespace tav {

namespace {

// Indexed by the TYPE_ constants 0 to 3, so the order must match them. The same strings are the
// keys under which the loader holds the pictures.
constexpr const char* CAPTIONS[] = {"txt_start", "txt_randombattle", "txt_revenge", "txt_rematch"};

std::string twoDigits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }


} // namespace

StartZoneButton::StartZoneButton()
    : loads_(std::make_shared<UiLoads>())
{
    for (const char* caption : CAPTIONS)
        UiPorts::assetSource().loadLocaleUI(caption, loads_->into(caption));
}

const char* StartZoneButton::captionOf(int type)
{
    // A type outside the table falls back to the start caption, which keeps the index in bounds.
    if (type == TYPE_RANDOMBATTLE || type == TYPE_REVENGE || type == TYPE_REMATCH)
        return CAPTIONS[type];
    return CAPTIONS[TYPE_START];
}

// Hours are not wrapped at a day: 90000 seconds read 25:00:00.
std::string StartZoneButton::timeText(int32_t t)
{
    const int32_t hours = t / 3600;
    const int32_t minutes = (t - hours * 3600) / 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(t % 60);
}

bool StartZoneButton::isLoaded() const { return loads_->done(); }

bool StartZoneButton::refresh(int32_t cost, int type, int32_t rest)
{
    // Without drawn_, a first call whose arguments equal the members' initial values would draw
    // nothing. The rest time counts for start faces too, although they don't show it.
    if (drawn_ && cost == useStamina && type == startType && rest == restTime)
        return false;
    drawn_ = true;
    useStamina = cost;
    startType = type;
    restTime = rest;
    if (type == TYPE_REMATCH)
        drawRematch();
    else
        drawStart();
    showFace(face_);
    return true;
}

void StartZoneButton::drawStart()
{
    face_ = ScaledBitmap::createScale9GridBitmapData("btn_matorange", 15, 14, 2, 2, WIDTH, HEIGHT);
    // A result of another width than asked for means the picture could not be used. The flat
    // colour keeps the face at full size for the stamps below.
    if (face_.width() != WIDTH)
        face_ = plat::Bitmap(WIDTH, HEIGHT, 0xFFFF8A00);
    plat::Bitmap box = ScaledBitmap::createScale9GridBitmapData("mat_white", 7, 7, 2, 2, 260, 55);
    if (box.width() != 260)
        box = plat::Bitmap(260, 55, 0xFFFFFFFF);
    // The box in a dark orange tint.
    plat::ColorTransform tint;
    // The multipliers scale each channel, so white (255, 255, 255) becomes about (140, 69, 0).
    tint.redMultiplier = 0.55;
    tint.greenMultiplier = 0.27;
    tint.blueMultiplier = 0;
    box.colorTransform(plat::PixelRect{0, 0, box.width(), box.height()}, tint);
    UiCanvas::stamp(face_, box, LayoutManager::CENTER_BOTTOM, 0, -6);
    if (const auto battery = CommonUIDesc::builtIn("battery"))
        UiCanvas::stamp(face_, battery->bitmap, LayoutManager::LEFT_BOTTOM, 20, -14);
    auto label = UiTextFields::glowing(24, 150);
    UiTextFields::setText(*label, UiPorts::textSource().getUIText("start.zone.use.stamina.label"));
    UiCanvas::stamp(face_, *label, LayoutManager::LEFT_BOTTOM, 70, -18);
    shownText_ = std::to_string(useStamina);
    auto cost = UiTextFields::glowing(32, 80);
    UiTextFields::setText(*cost, shownText_);
    // The cost follows the measured label, whose length depends on the text source: a label 100 px
    // wide puts it at 70 + 100 + 8 = 178.
    UiCanvas::stamp(face_, *cost, LayoutManager::LEFT_BOTTOM, 70 + label->textWidth() + 8, -14);
    if (const auto caption = loads_->get(captionOf(startType)))
        UiCanvas::stamp(face_, *caption, LayoutManager::CENTER_TOP, 0, 10);
}

void StartZoneButton::drawRematch()
{
    face_ = ScaledBitmap::createScale9GridBitmapData("mat_white3", 7, 7, 2, 2, WIDTH, HEIGHT);
    if (face_.width() != WIDTH)
        face_ = plat::Bitmap(WIDTH, HEIGHT, 0xFFFFFFFF);
    plat::Bitmap plate = ScaledBitmap::createScale9GridBitmapData("btn_matorange", 15, 14, 2, 2, 264, 74);
    if (plate.width() != 264)
        plate = plat::Bitmap(264, 74, 0xFFFF8A00);
    // Stamped before the money picture and the caption, which would otherwise be hidden under it.
    UiCanvas::stamp(face_, plate, LayoutManager::CENTER_BOTTOM, 0, -10);
    if (const auto money = CommonUIDesc::builtIn("money"))
        UiCanvas::stamp(face_, money->bitmap, LayoutManager::LEFT_BOTTOM, 24, -28);
    if (const auto caption = loads_->get(captionOf(TYPE_REMATCH)))
        UiCanvas::stamp(face_, *caption, LayoutManager::CENTER_BOTTOM, 0, -24);
    auto label = UiTextFields::glowing(21, 150, 0x3F3F3F);
    UiTextFields::setText(*label, UiPorts::textSource().getUIText("raid.button.label.next.2"));
    UiCanvas::stamp(face_, *label, LayoutManager::LEFT_TOP, 12, 8);
    // The face is one flat bitmap, so each new second of the count-down repaints all of it.
    shownText_ = timeText(restTime);
    auto time = UiTextFields::glowing(27, 130, 0x3F3F3F);
    UiTextFields::setText(*time, shownText_);
    UiCanvas::stamp(face_, *time, LayoutManager::LEFT_TOP, 12 + label->textWidth() + 8, 4);
}

void StartZoneButton::dispose()
{
    loads_->dispose();
    ButtonBase::dispose();
}

} // namespace tav
