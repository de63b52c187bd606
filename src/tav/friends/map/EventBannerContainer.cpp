/*
 * Keeps a running event on show and decides when it gives way to another. update scans the events
 * when the rotation period has passed or the current limit is reached; scan stores the chosen
 * event and its limit, and changeBanner then slides the button down, swaps the picture at the
 * lowest point and lets chooseWhatShows pick the text line once it is back at rest. Event times
 * are on the zone clock while limit_ is on the device clock, so the zone offset is taken off in
 * between.
 */
#include "tav/friends/map/EventBannerContainer.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tav {

namespace {

int32_t zoneOffset() { return UserDataWrapper::data ? UserDataWrapper::data->timeZoneOffset : 0; }

// The device clock, and the zone clock that event times are written on.
double deviceNow() { return TimeZoneUtil::getTimeZoneTimeInMillis(0); }
double zoneNow() { return deviceNow() + zoneOffset(); }

std::string twoDigits(int64_t n)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
    return text;
}

int32_t rotationPeriod()
{
    return GameSetting::def && GameSetting::def->rule ? GameSetting::def->rule->eventBannerUpdateTime : 0;
}

// One line of text over the banner's top edge, ending at its right end.
void drawText(zokr::ZoSprite& sprite, const std::string& text, double width)
{
    auto field = UiTextFields::glowing(18, width, 0xFFFFFF, plat::TextAlign::RIGHT);
    UiTextFields::setText(*field, text.empty() ? " " : text);
    plat::Bitmap canvas(int(width), std::max(1, int(std::ceil(field->height()))), 0);
    field->drawOnto(canvas);
    const bool shown = sprite.visible;
    sprite.overwrite(canvas);
    sprite.visible = shown;
    sprite.x = 0;
    sprite.y = -sprite.height / 2;
}

constexpr double TEXT_WIDTH = 280;

} // namespace

EventBannerContainer::EventBannerContainer(double width, double height, std::optional<EventDataWrapper::Events> events,
                                           TapHandler onTap, EventBannerButton::Loader loader)
    : events_(std::move(events))
    , onTap_(std::move(onTap))
{
    this->width = width;
    this->height = height;
    // The sprites must exist before scan, which may already draw the until date into one of them.
    // The button comes after it because it takes the id found as the first picture to show.
    countdown_ = std::make_shared<zokr::ZoSprite>();
    untilDateSprite_ = std::make_shared<zokr::ZoSprite>();
    const std::optional<std::string> first = scan();
    button_ = std::make_shared<EventBannerButton>(BANNER_WIDTH, BANNER_HEIGHT, first, events_, std::move(loader));
    button_->setButtonCallback(guard([this] {
        if (current_ && onTap_)
            onTap_(current_);
    }));
    // Linked to the container once it is owned (see linkMembers), so that they move with it.
    add(button_, false);
    add(countdown_, false);
    add(untilDateSprite_, false);
    drawCountdown();
    setVisible(first.has_value());
    if (first)
        chooseWhatShows();
    lastRotation_ = deviceNow();
}

void EventBannerContainer::linkMembers()
{
    if (linked_)
        return;
    linked_ = true;
    // shared_from_this works only once a shared_ptr owns the container, which is not yet so in the
    // constructor; the first setBasePosition or update does the linking instead.
    const auto self = shared_from_this();
    for (const auto& member : members())
        member->setParent(self);
}

void EventBannerContainer::setBasePosition(double x, double y)
{
    linkMembers();
    baseX = x;
    baseY = y;
}

void EventBannerContainer::setVisible(bool b)
{
    if (b && !current_)
        return;
    ZoGroup::setVisible(b);
    if (b)
        button_->revive();
    else
        button_->destroy();
}

bool EventBannerContainer::countdownShown() const { return visible && countdown_->visible; }

bool EventBannerContainer::untilDateShown() const { return visible && untilDateSprite_->visible; }

// Leaves out the visible flag that scan asks for, so a current event can keep its place after that
// flag goes off. A start of -1 means there is no start to wait for.
bool EventBannerContainer::running(const EventBannerData& event, double zone) const
{
    return (event.personFlag && event.finishTime > zone)
        || (event.limitEpocTime > zone && (event.startEpocTime == -1 || event.startEpocTime < zone));
}

bool EventBannerContainer::openPlanet(int32_t planetId) const
{
    if (planetId == -1)
        return true;
    const auto planet = PlanetDefWrapper::getPlanetData(planetId);
    return planet && planet->def && planet->isPlayableDay() && planet->isPrerequisiteSatisfied();
}

// Looks for another event to show, beginning at the current index. An accepted one has already
// been written to current_ and limit_ by bannerIdOf when the id comes back. If no other qualifies,
// a current event still running keeps its place; otherwise the event and its limit are cleared.
std::optional<std::string> EventBannerContainer::scan()
{
    if (events_ && !events_->empty()) {
        const double zone = zoneNow();
        const size_t n = events_->size();
        for (size_t step = 0; step < n; ++step) {
            // With three events and currentIndex_ 2 the order is 2, 0, 1; the event now shown is
            // skipped by its id, so the next one gets its turn.
            const size_t at = (currentIndex_ + step) % n;
            const auto& wrapper = (*events_)[at];
            const auto event = wrapper ? wrapper->getData() : nullptr;
            if (!event)
                continue;
            const bool shown = (event->personFlag && event->finishTime > zone)
                            || (event->visible && event->limitEpocTime > zone
                                && (event->startEpocTime == -1 || event->startEpocTime < zone));
            if (!shown || (current_ && current_->eventId == event->eventId) || !openPlanet(event->planetID))
                continue;
            if (auto id = bannerIdOf(event)) {
                currentIndex_ = at;
                return id;
            }
        }
        if (current_ && running(*current_, zone))
            return current_->bannerID;
    }
    showCountdown(false);
    limit_ = -1;
    current_.reset();
    return std::nullopt;
}

// Sets current_ and limit_ only for an event it accepts, so a refusal lets scan go on with the old
// state intact.
std::optional<std::string> EventBannerContainer::bannerIdOf(const std::shared_ptr<EventBannerData>& event)
{
    const double device = deviceNow();
    if (event->personFlag) {
        // With an offset of 3600000, a finish time of 10000000 on the zone clock ends at 6400000
        // on the device clock.
        const double end = event->finishTime - zoneOffset();
        if (end <= device)
            return std::nullopt;
        limit_ = end;
        current_ = event;
        const auto at = TimeZoneUtil::getLocalTime(end);
        std::string text = UiPorts::textSource().getUIText("date.yyyymmddhhmm.until");
        text = GameSetting::replaceFirst(text, "%1", std::to_string(at.year));
        text = GameSetting::replaceFirst(text, "%2", std::to_string(at.month + 1));
        text = GameSetting::replaceFirst(text, "%3", std::to_string(at.date));
        text = GameSetting::replaceFirst(text, "%4", twoDigits(at.hours));
        untilDate_ = GameSetting::replaceFirst(text, "%5", twoDigits(at.minutes));
        drawUntilDate();
        showUntilDate(false);
        return event->bannerID;
    }
    if (!event->endTimeStr.empty()) {
        const auto end = dailyEnd(event->endTimeStr);
        if (!end)
            return std::nullopt;
        limit_ = *end;
        current_ = event;
        return event->bannerID;
    }
    limit_ = event->limitEpocTime - zoneOffset();
    current_ = event;
    return event->bannerID;
}

std::optional<double> EventBannerContainer::dailyEnd(const std::string& endTime) const
{
    // Four digits at most, hour first; a text that is no such number never passes.
    if (endTime.empty() || endTime.size() > 4)
        return std::nullopt;
    int32_t digits = 0;
    for (char c : endTime) {
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = digits * 10 + (c - '0');
    }
    // "930" gives hour 9 and minute 30. The bound below is then 93000, so 09:30:00 still passes
    // and 09:30:01 does not.
    const int32_t endHour = digits / 100;
    const int32_t endMinute = digits % 100;
    const auto now = UserDataWrapper::data ? TimeZoneUtil::getTimeZoneTime(zoneOffset()) : TimeZoneUtil::getTimeZoneTime(0);
    const int64_t hhmmss = int64_t(now.hours) * 10000 + now.minutes * 100 + now.seconds;
    if (hhmmss > int64_t(digits) * 100)
        return std::nullopt;
    // A negative minute part corrects the hours: from 12:50:10 to "1405" it is 7200000 - 2700000 -
    // 10000 = 4490000 ms, or 1:14:50.
    return zoneNow() + double(endHour - now.hours) * 3600000 + double(endMinute - now.minutes) * 60000
         - double(now.seconds) * 1000 - zoneOffset();
}

void EventBannerContainer::update()
{
    linkMembers();
    ZoGroup::update();
    const double device = deviceNow();
    if (device - lastRotation_ > rotationPeriod()) {
        lastRotation_ = device;
        changeBanner(scan());
    }
    if (limit_ == -1)
        return;
    const double r = limit_ - device;
    if (r <= 0) {
        limit_ = -1;
        changeBanner(scan());
        return;
    }
    // 3725900 ms left make 3725 whole seconds, drawn as 01:02:05. The comparison with the last
    // value keeps the text from being drawn again within the same second, and from 24 hours up it
    // is left as it is.
    const auto whole = int32_t(std::floor(r / 1000));
    if (whole == lastWholeSeconds_)
        return;
    lastWholeSeconds_ = whole;
    const int32_t hours = whole / 3600;
    if (hours >= 24)
        return;
    hours_ = twoDigits(hours);
    minutes_ = twoDigits((whole % 3600) / 60);
    seconds_ = twoDigits(whole % 60);
    drawCountdown();
}

// Takes what scan returned. An id already on the button moves nothing, a new one is swapped in
// during a slide, and no id hides and destroys the button at the lowest point.
void EventBannerContainer::changeBanner(const std::optional<std::string>& id)
{
    if (id && current_) {
        if (button_->isSameBannerID(*id))
            return;
        const std::string next = *id;
        slide(
            [this, next] {
                showCountdown(false);
                showUntilDate(false);
                button_->revive();
                button_->reloadBanner(next);
                button_->refresh();
                // A container that started without a banner comes into sight with its first one.
                if (!visible && current_) {
                    ZoGroup::setVisible(true);
                    showCountdown(false);
                    showUntilDate(false);
                }
            },
            [this] {
                if (current_)
                    chooseWhatShows();
            });
        return;
    }
    if (id)
        return;
    slide(
        [this] {
            // Forgotten so that the same banner can come back later; changeBanner would otherwise
            // take it as already shown and return.
            button_->clearBannerID();
            button_->visible = false;
            button_->destroy();
            showCountdown(false);
            showUntilDate(false);
        },
        {});
}

void EventBannerContainer::slide(std::function<void()> atBottom, std::function<void()> atRest)
{
    sliding_ = true;
    auto path = std::make_shared<zokr::ZoPath>();
    // With baseY 100 and height 84 the centre goes down to 300 and comes back to rest at 142.
    path->add(baseX + width / 2, baseY + SLIDE_DEPTH, SLIDE_SPEED, guard([atBottom = std::move(atBottom)] {
                  if (atBottom)
                      atBottom();
              }));
    path->add(baseX + width / 2, baseY + height / 2, SLIDE_SPEED, guard([this, atRest = std::move(atRest)] {
                  sliding_ = false;
                  if (atRest)
                      atRest();
              }));
    followPath(path);
}

void EventBannerContainer::chooseWhatShows()
{
    const double left = limit_ - deviceNow();
    // 86399999 ms left give 23 hours and the count-down; 86400000 give 24, and then only a
    // personal event that ends on a date gets a text line.
    const auto hours = int64_t(std::floor(std::floor(left / 1000) / 3600));
    if (hours < 24) {
        showCountdown(true);
        showUntilDate(false);
    } else if (current_ && current_->personFlag && current_->finishType == EventBannerData::FINISH_TYPE_DATE) {
        showCountdown(false);
        showUntilDate(true);
    } else {
        showCountdown(false);
        showUntilDate(false);
    }
}

// The flag is fixed at the time of the call: asked for while the container is hidden, the line
// stays off when the container appears later, until it is asked for again.
void EventBannerContainer::showCountdown(bool b)
{
    if (countdown_)
        countdown_->visible = b && visible;
}

void EventBannerContainer::showUntilDate(bool b)
{
    if (untilDateSprite_)
        untilDateSprite_->visible = b && visible;
}

void EventBannerContainer::drawCountdown() { drawText(*countdown_, countdownText(), TEXT_WIDTH); }

void EventBannerContainer::drawUntilDate() { drawText(*untilDateSprite_, untilDate_, TEXT_WIDTH); }

} // namespace tav
