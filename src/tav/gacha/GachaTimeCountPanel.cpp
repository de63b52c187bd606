/*
 * Draws a clock icon on a dark bar with three number labels, and rewrites those labels as time
 * passes. setup() creates the labels and has to run first, because update() does nothing until
 * they exist. On each update the remaining milliseconds come from shownRest(), are cut to whole
 * seconds and go through format() into the labels.
 */
#include "tav/gacha/GachaTimeCountPanel.h"

#include "tav/data/GachaDataWrapper.h"
#include "tav/gacha/GachaCanvas.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/ZoSprite.h"

#include <cstdio>

namespace tav {

namespace gc = gachacanvas;

namespace {

std::string twoDigits(int64_t n)
{
    // A signed 64-bit number needs at most 20 characters plus the terminator, so 24 bytes hold any
    // value.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(n));
    return buffer;
}

} // namespace

GachaTimeCountPanel::GachaTimeCountPanel(std::shared_ptr<GachaDataWrapper> gacha)
    : gacha_(std::move(gacha))
{
    width = WIDTH;
    height = HEIGHT;
}

std::array<std::string, 3> GachaTimeCountPanel::format(int64_t seconds)
{
    // 3725 seconds give "01", "02" and "05"; hours are not wrapped into days, so 360000 seconds
    // give "100".
    return {twoDigits(seconds / 3600), twoDigits(seconds % 3600 / 60), twoDigits(seconds % 60)};
}

int64_t GachaTimeCountPanel::shownRest(const GachaDataWrapper& gacha)
{
    if (gacha.getRestTimeFromFirstLogin() > 0)
        return gacha.getRestTimeFromFirstLogin();
    if (gacha.getRestRedrawGachaTime() > 0)
        return gacha.getRestRedrawGachaTime();
    // This last rest is returned even at 0 or below, which update() takes as nothing to count.
    return gacha.getRestTime();
}

void GachaTimeCountPanel::setup()
{
    auto bar = std::make_shared<zokr::ZoSprite>(20, (HEIGHT - 32) / 2.0);
    bar->load(gc::frame("mat_black1", 10, 10, 2, 2, WIDTH - 20, 32, 0xCC000000));
    add(bar);
    if (const auto clock = gc::builtIn("ico_clock")) {
        auto icon = std::make_shared<zokr::ZoSprite>(0, (HEIGHT - clock->height()) / 2.0);
        icon->load(*clock);
        add(icon);
    }
    const auto font = CommonUIDesc::titleFontName;
    auto label = [&](double x, uint32_t w, const std::string& align) {
        auto made = std::make_shared<ZoTextLabel>(x, 9, w, font, 20, plat::BitmapFilter(CommonUIDesc::GLOW_BLACK),
                                                  0xFFFFFFFF, align);
        made->setText(NONE);
        add(made);
        return made;
    };
    auto colon = [&](double x) {
        auto made = std::make_shared<ZoTextLabel>(x, 9, 10, font, 20, plat::BitmapFilter(CommonUIDesc::GLOW_BLACK));
        made->setText(":");
        add(made);
    };
    // The fields join without gaps: hours span 34 to 85, the colon 85 to 95, minutes 95 to 129,
    // and the second colon ends at 139.
    restHourText_ = label(34, 51, "right");
    colon(85);
    restMinText_ = label(95, 34, "center");
    colon(129);
    restSecText_ = label(139, 34, "center");
}

void GachaTimeCountPanel::updateGachaData(std::shared_ptr<GachaDataWrapper> newGacha) { gacha_ = std::move(newGacha); }

void GachaTimeCountPanel::update()
{
    ZoGroup::update();
    if (!gacha_ || !restHourText_)
        return;
    const int64_t rest = shownRest(*gacha_);
    if (rest <= 0) {
        // The dashes are written once, when counting stops, and not again on each idle update.
        if (countEnabled_) {
            countEnabled_ = false;
            restHourText_->setText(NONE);
            restMinText_->setText(NONE);
            restSecText_->setText(NONE);
        }
        return;
    }
    countEnabled_ = true;
    // Division drops the fraction, so 1999 ms still shows as 1 second.
    const int64_t seconds = rest / 1000;
    // The labels are drawn again only when the whole seconds change.
    if (seconds == lastRestSec_)
        return;
    lastRestSec_ = seconds;
    const auto parts = format(seconds);
    restHourText_->setText(parts[0]);
    restMinText_->setText(parts[1]);
    restSecText_->setText(parts[2]);
}

std::array<std::string, 3> GachaTimeCountPanel::shown() const
{
    if (!restHourText_)
        return {NONE, NONE, NONE};
    return {restHourText_->getText(), restMinText_->getText(), restSecText_->getText()};
}

} // namespace tav
