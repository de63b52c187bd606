// A thin horizontal bar showing where a list that another group scrolls stands.
#pragma once

#include "tav/ui/ScaledBitmap.h"

#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

#include <memory>
#include <optional>

namespace tav {

class ScrollContainer : public zokr::ZoGroup {
public:
    static constexpr double HEIGHT = 12;

    explicit ScrollContainer(double width);

    // Measures the list from its first and last entry; run again whenever the list changes.
    void setup(const std::shared_ptr<zokr::ZoEntity>& first, const std::shared_ptr<zokr::ZoEntity>& last,
               const std::shared_ptr<zokr::ZoEntity>& scrolledGroup, double viewWidth);
    void update() override;

    const std::shared_ptr<zokr::ZoSprite>& bar() const { return bar_; }
    double scrollableSpace() const { return space_; }
    double travel() const { return travel_; }

private:
    std::shared_ptr<zokr::ZoSprite> bar_;
    std::optional<ScaledBitmap> picture_;
    std::weak_ptr<zokr::ZoEntity> first_;
    std::weak_ptr<zokr::ZoEntity> last_;
    std::weak_ptr<zokr::ZoEntity> scrolled_;
    double space_ = 0;
    double travel_ = 0;
};

} // namespace tav
