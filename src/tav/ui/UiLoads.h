// The picture loads a display waits for: each request counted up when made and down when its
// picture arrives, the pictures kept by name. The callbacks run under the counter's life, so one
// that arrives after it was disposed or let go changes nothing.
#pragma once

#include "tav/ui/UiPorts.h"

#include "zokr/ZoLife.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tav {

class UiLoads {
public:
    using Picture = std::shared_ptr<const plat::Bitmap>;

    // Counts a load; its picture (none for a failed one) is kept under the name, then `then` runs.
    UiAssets::PictureCallback into(const std::string& name, std::function<void(const Picture&)> then = {});
    // Counts a load that brings no picture (a voice); calling the result ends it, once.
    std::function<void()> counted();
    bool done() const { return pending_ == 0; }
    int pending() const { return pending_; }
    // None while it loads or when it failed.
    Picture get(const std::string& name) const;
    void dispose() { life_.end(); }
    bool disposed() const { return life_.ended(); }

private:
    zokr::ZoLife life_;
    int pending_ = 0;
    std::map<std::string, Picture> pictures_;
};

} // namespace tav
