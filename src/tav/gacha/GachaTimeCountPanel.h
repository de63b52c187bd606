// A gacha panel's count-down: hours, minutes and seconds left of the first of the gacha's rests that
// runs (after the first login, the redraw window, the time limit), or "--" when none does.
#pragma once

#include "zokr/ZoGroup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class GachaDataWrapper;
class ZoTextLabel;

class GachaTimeCountPanel : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 166;
    static constexpr int HEIGHT = 42;
    static constexpr const char* NONE = "--";

    explicit GachaTimeCountPanel(std::shared_ptr<GachaDataWrapper> gacha);
    void setup();
    void updateGachaData(std::shared_ptr<GachaDataWrapper> newGacha);
    void update() override;

    // Whole seconds as hours (two digits at least), minutes and seconds (two digits each).
    static std::array<std::string, 3> format(int64_t seconds);
    // The rest the panel counts: the first above 0 of the three, in ms.
    static int64_t shownRest(const GachaDataWrapper& gacha);

    bool counting() const { return countEnabled_; }
    std::array<std::string, 3> shown() const;

private:
    std::shared_ptr<GachaDataWrapper> gacha_;
    bool countEnabled_ = false;
    int64_t lastRestSec_ = 0;
    std::shared_ptr<ZoTextLabel> restHourText_;
    std::shared_ptr<ZoTextLabel> restMinText_;
    std::shared_ptr<ZoTextLabel> restSecText_;
};

} // namespace tav
