// A tab of the raid ranking screen: the name of one ranking kind, yellow and deaf to presses while
// selected, grey and pressable otherwise.
#pragma once

#include "tav/ui/TextButton.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class ScaledBitmap;

class RaidRankingKindButton : public TextButton {
public:
    static constexpr int WIDTH = 154;
    static constexpr int HEIGHT = 62;

    RaidRankingKindButton(int width, int height, std::shared_ptr<ScaledBitmap> selectBackground,
                          std::shared_ptr<ScaledBitmap> unselectBackground, std::shared_ptr<plat::TextField> text,
                          double textOffsX = 0, double textOffsY = 0);
    // The tab of the standard look.
    static std::shared_ptr<RaidRankingKindButton> make();

    // Shows the ranking's name ("raid.ranking." + id); a press hands the id to the callback.
    void setRankingId(int32_t id, const std::function<void(int32_t)>& callback);
    void select();
    void unselect();

    int32_t rankingId() const { return rankingId_; }
    bool selected() const { return selected_; }

private:
    std::shared_ptr<ScaledBitmap> selectBackground_;
    std::shared_ptr<ScaledBitmap> unselectBackground_;
    int32_t rankingId_ = -1;
    bool selected_ = false;
};

} // namespace tav
