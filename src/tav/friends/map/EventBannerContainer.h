// The world map's banner of a running event: it chooses which of the player's running events to
// show, changes to the next one at the settings' rotation period with a slide out and back in,
// and shows a count-down in the last day of the event (or, for a personal event that ends on a
// date, the date it ends). A tap hands the shown event to the owner.
#pragma once

#include "tav/friends/map/EventBannerButton.h"

#include "tav/data/EventDataWrapper.h"
#include "tav/data/compati/EventBannerData.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class EventBannerContainer : public zokr::ZoGroup {
public:
    using TapHandler = std::function<void(const std::shared_ptr<EventBannerData>& event)>;

    static constexpr int BANNER_WIDTH = 280;
    static constexpr int BANNER_HEIGHT = 84;
    static constexpr double SLIDE_SPEED = 400;
    // Where the centre goes down to, below the rest position's top.
    static constexpr double SLIDE_DEPTH = 200;

    EventBannerContainer(double width, double height, std::optional<EventDataWrapper::Events> events, TapHandler onTap,
                         EventBannerButton::Loader loader = {});

    void setBasePosition(double x, double y);
    // Refused while no event is current.
    void setVisible(bool b) override;
    void update() override;
    bool isLoaded() const { return button_->isLoaded(); }

    double baseX = 0;
    double baseY = 0;

    // What the container stands at, for its owner and for tests.
    const std::shared_ptr<EventBannerData>& currentEvent() const { return current_; }
    // The end of the current event on the device clock; -1 for none.
    double limit() const { return limit_; }
    const std::shared_ptr<EventBannerButton>& button() const { return button_; }
    // "hh:mm:ss" as the count-down reads.
    std::string countdownText() const { return hours_ + ":" + minutes_ + ":" + seconds_; }
    bool countdownShown() const;
    bool untilDateShown() const;
    const std::string& untilDateText() const { return untilDate_; }
    bool sliding() const { return sliding_; }

private:
    void linkMembers();
    std::optional<std::string> scan();
    std::optional<std::string> bannerIdOf(const std::shared_ptr<EventBannerData>& event);
    // Today's end on the device clock when the daily end time is still ahead (or now).
    std::optional<double> dailyEnd(const std::string& endTime) const;
    bool openPlanet(int32_t planetId) const;
    bool running(const EventBannerData& event, double zoneNow) const;
    void changeBanner(const std::optional<std::string>& id);
    void slide(std::function<void()> atBottom, std::function<void()> atRest);
    void chooseWhatShows();
    void showCountdown(bool b);
    void showUntilDate(bool b);
    void drawCountdown();
    void drawUntilDate();

    std::optional<EventDataWrapper::Events> events_;
    TapHandler onTap_;
    size_t currentIndex_ = 0;
    std::shared_ptr<EventBannerData> current_;
    double limit_ = -1;
    double lastRotation_ = 0;
    int32_t lastWholeSeconds_ = 0;
    std::shared_ptr<EventBannerButton> button_;
    std::shared_ptr<zokr::ZoSprite> countdown_;
    std::shared_ptr<zokr::ZoSprite> untilDateSprite_;
    std::string hours_ = "--";
    std::string minutes_ = "--";
    std::string seconds_ = "--";
    std::string untilDate_;
    bool sliding_ = false;
    bool linked_ = false;
};

} // namespace tav
