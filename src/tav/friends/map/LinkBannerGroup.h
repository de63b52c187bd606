// The link banner of the main menu: one picture of the settings' link-banner table whose tap
// records its attribution event and then acts as a system mail with the banner's link.
#pragma once

#include "tav/data/compati/LinkBannerDef.h"

#include "tav/ui/ButtonBase.h"

#include "zokr/ZoGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace tav {

class LinkBannerButton : public ButtonBase {
public:
    explicit LinkBannerButton(std::shared_ptr<LinkBannerDef> def);
    bool isLoaded() const override { return pending_ == 0; }
    void setBasePosition(double x, double y);
    // What a tap does, also without a finger.
    void tapped();

    const std::string& link() const { return link_; }
    const std::shared_ptr<LinkBannerDef>& def() const { return def_; }

private:
    std::shared_ptr<LinkBannerDef> def_;
    std::string link_;
    int pending_ = 0;
};

class LinkBannerGroup : public zokr::ZoGroup {
public:
    static constexpr int GAP = 5;

    LinkBannerGroup();
    bool isLoaded() const override;
    bool existsBanner() const { return !banners_.empty(); }
    // One under the other; the group takes the size they make.
    void setup();
    const std::vector<std::shared_ptr<LinkBannerButton>>& banners() const { return banners_; }

private:
    std::vector<std::shared_ptr<LinkBannerButton>> banners_;
};

} // namespace tav
