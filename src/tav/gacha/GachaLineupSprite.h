// One card of a gacha's line-up: the robo's card picture, its type, its starting level cap and its
// draw count (none of these for an experience material), its name and its range picture.
#pragma once

#include "zokr/ex/ZoExtendedSprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class RoboDef;
class UiLoads;
class WeaponDef;

class GachaLineupSprite : public zokr::ZoExtendedSprite {
public:
    static constexpr int CARD_WIDTH = 250;
    static constexpr int CARD_HEIGHT = 168;

    // The font sizes a language needs: [level and draw numbers, draw label], and the top of the draw
    // label and count.
    struct Fonts {
        double numbers;
        double drawLabel;
        double drawLabelY;
        double drawCountY;
    };
    static Fonts fontsFor(const std::string& locale);
    // "/" and the level cap of a grade-0 robo of that rarity.
    static std::string levelCapText(int32_t rarity);

    explicit GachaLineupSprite(std::shared_ptr<RoboDef> robo);
    bool isLoaded() const override;
    void dispose() override;

    const std::shared_ptr<RoboDef>& robo() const { return robo_; }
    bool isMaterial() const { return isMaterial_; }
    const std::string& rangePicture() const { return rangePicture_; }
    // The texts drawn on the card, in drawing order.
    const std::vector<std::string>& texts() const { return texts_; }

private:
    void setup();

    std::shared_ptr<RoboDef> robo_;
    std::shared_ptr<WeaponDef> weapon_;
    bool isMaterial_;
    std::string rangePicture_;
    std::shared_ptr<UiLoads> loads_;
    std::vector<std::string> texts_;
    bool drawn_ = false;
};

} // namespace tav
