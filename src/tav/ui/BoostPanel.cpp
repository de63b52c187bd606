/*
 * Requests a boost's picture on construction, draws bar, picture and colons into one fixed canvas
 * in setup, and from then on changes only the three number labels. Until the canvas exists update
 * does no counting, so the labels are never touched before they are made. countEnabled tells the
 * owning group whether to show this panel, and lastRestSec keeps the texts from being set again
 * within the same second.
 */
#include "tav/ui/BoostPanel.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/ui/ScaledBitmap.h"

#include <algorithm>

namespace tav {

namespace {

constexpr double HOURS_X = 54;
constexpr double MINUTES_X = 96;
constexpr double SECONDS_X = 138;
constexpr uint32_t LABEL_WIDTH = 34;
constexpr const char* NO_COUNT = "--";
constexpr const char* PICTURE = "boost";

} // namespace

BoostPanel::BoostPanel(int id)
    : boostId(id)
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = PanelParts::HEIGHT;
    UiPorts::assetSource().loadBoost(boostId, loads_->into(PICTURE));
}

bool BoostPanel::isLoaded() const
{
    if (!loads_->done())
        return false;
    // Before setup there are no children, so the picture request alone decides; afterwards the
    // canvas and the labels must be ready too.
    for (const auto& member : members())
        if (!member->isLoaded())
            return false;
    return true;
}

void BoostPanel::setup()
{
    // The canvas doubles as the mark that setup has run, so a second call adds no duplicate
    // children.
    if (canvas_)
        return;
    plat::Bitmap canvas(int(WIDTH), int(PanelParts::HEIGHT));
    PanelParts::stampBar(canvas, BAR_WIDTH);
    if (const auto picture = loads_->get(PICTURE); picture && !picture->empty()) {
        // The boost's picture is a ticket-sized icon; in the bar it keeps within the bar's height,
        // so that it neither covers the hours nor reaches what stands above and below the panel.
        const double scale = std::min(1.0, PanelParts::HEIGHT / std::max(picture->width(), picture->height()));
        // A picture whose longer side fits the bar's height is drawn at its own size; it is never
        // enlarged.
        const plat::Bitmap fitted = scale < 1.0
            ? ScaledBitmap::byFactor(*picture, scale)
            : *picture;
        canvas.draw(fitted, plat::Matrix2D::translation(0, (canvas.height() - fitted.height()) / 2));
    }
    UiTextStyle style;
    style.width = 10;
    style.font = CommonUIDesc::titleFontName;
    style.size = 20;
    style.color = 0xFFFFFFFF;
    style.align = plat::TextAlign::CENTER;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto colon = UiTextFields::make(style, ":");
    // One colon field is drawn twice, at x 87 and 129, just ahead of the minutes and the seconds.
    for (double at : {MINUTES_X - 8, SECONDS_X - 8}) {
        colon->setPosition(at - 1, (PanelParts::HEIGHT - PanelParts::COUNTDOWN_HEIGHT) / 2);
        colon->drawOnto(canvas);
    }
    canvas_ = std::make_shared<zokr::ZoSprite>();
    canvas_->load(canvas);
    hours_ = PanelParts::countdownLabel(HOURS_X, LABEL_WIDTH, "center", NO_COUNT);
    minutes_ = PanelParts::countdownLabel(MINUTES_X, LABEL_WIDTH, "center", NO_COUNT);
    seconds_ = PanelParts::countdownLabel(SECONDS_X, LABEL_WIDTH, "center", NO_COUNT);
    add(canvas_);
    add(hours_);
    add(minutes_);
    add(seconds_);
}

void BoostPanel::update()
{
    ZoGroup::update();
    if (!canvas_ || !UserDataWrapper::isInitialized())
        return;
    UserDataWrapper::wrapper.updateBoostTimes();
    const int32_t rest = UserDataWrapper::wrapper.getBoostTicketRestTime(boostId);
    // Only a change of state is handled here, so the dashes are written once when the boost ends
    // and not again on every idle frame.
    if (rest > 0 && !countEnabled) {
        countEnabled = true;
    } else if (rest <= 0 && countEnabled) {
        hours_->setText(NO_COUNT);
        minutes_->setText(NO_COUNT);
        seconds_->setText(NO_COUNT);
        countEnabled = false;
    }
    if (!countEnabled)
        return;
    const int s = rest / 1000;
    if (s == lastRestSec)
        return;
    lastRestSec = s;
    // The rest is in milliseconds: 3725000 gives s = 3725, which splits into 1 hour, 2 minutes and
    // 5 seconds.
    hours_->setText(PanelParts::twoDigits(s / 3600));
    minutes_->setText(PanelParts::twoDigits(s % 3600 / 60));
    seconds_->setText(PanelParts::twoDigits(s % 60));
}

} // namespace tav
