// The box at the top right that counts the rewards destroyed enemies dropped: hidden while empty,
// the bare box for one, the box with "x" and the count for more.
#pragma once

#include "zokr/ZoSprite.h"

#include <cstdint>
#include <memory>

namespace plat {
class TextField;
}

namespace tav {

class TreasureBoxSprite : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 74;
    static constexpr int HEIGHT = 63;

    TreasureBoxSprite();

    void increase();
    void reset();
    int32_t getTreasureNum() const { return num_; }
    void dispose() override;

private:
    void refresh();

    int32_t num_ = 0;
    std::shared_ptr<plat::TextField> countText_;
    std::shared_ptr<plat::TextField> xText_;
};

} // namespace tav
