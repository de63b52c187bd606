// The tappable picture of the event banner. It asks for the pictures of every event of the list
// when it is built, so that a rotation only swaps a picture that has already arrived.
#pragma once

#include "tav/ui/ButtonBase.h"

#include "tav/data/EventDataWrapper.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav {

class EventBannerButton : public ButtonBase {
public:
    using Picture = std::shared_ptr<plat::Bitmap>;
    // Loads the picture of a banner id; the resource manager's banner pictures unless a test says
    // otherwise.
    using Loader = std::function<void(const std::string& bannerId, std::function<void(const Picture&)> cb)>;

    EventBannerButton(int width, int height, std::optional<std::string> firstBannerId,
                      const std::optional<EventDataWrapper::Events>& events, Loader loader = {});
    ~EventBannerButton() override;

    bool isLoaded() const override { return state_->pending == 0; }
    // The first arrived picture of that id becomes the one shown; nothing changes while none has.
    void reloadBanner(const std::string& bannerId);
    // Shows the chosen picture at its own size.
    void refresh();
    bool isSameBannerID(const std::string& bannerId) const { return shownId_ && *shownId_ == bannerId; }
    void clearBannerID() { shownId_.reset(); }
    const std::optional<std::string>& shownBannerID() const { return shownId_; }
    // The ids of the pictures arrived so far, in order of arrival.
    std::vector<std::string> loadedBannerIDs() const;
    void dispose() override;

private:
    // What the picture answers reach; it outlives the button only as long as a load is out.
    struct Loads {
        int pending = 0;
        std::vector<std::pair<std::string, Picture>> pictures;
        EventBannerButton* owner = nullptr;
    };

    std::shared_ptr<Loads> state_ = std::make_shared<Loads>();
    std::optional<std::string> shownId_;
    std::optional<std::string> firstId_;
    Picture shown_;
};

} // namespace tav
