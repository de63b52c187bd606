// One zone on the planet view: its symbol (normal or boss; locked, open or cleared), its number
// label and a star per cleared campaign. A tap hands the zone to the world map.
#pragma once

#include "tav/ui/ButtonBase.h"

#include "zokr/ZoRect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

struct ZoneDef;
class UiLoads;
class WorldGameManager;

class ZoneSprite : public ButtonBase {
public:
    static constexpr int LABEL_OFFSET_Y = 40;
    static constexpr int STATE_LOCKED = 0;
    static constexpr int STATE_OPEN = 1;
    static constexpr int STATE_CLEARED = 2;
    static constexpr std::array<const char*, 8> IMAGES{
        "stageclear_star0", "stageclear_star1",  "stagesymbol_battle",        "stagesymbol_disabled",
        "stagesymbol_clear", "stagesymbol_boss", "stagesymbol_boss_disabled", "stagesymbol_boss_clear"};

    ZoneSprite();

    bool isLoaded() const override;
    void setup(std::shared_ptr<ZoneDef> zone, double px, double py, const std::shared_ptr<WorldGameManager>& manager,
               int32_t number, const std::string& prefix, bool enterable = true);
    void addPosition(double dx, double dy);
    // Moves the symbol, its label and stars to their planet-view places lowered by y, at speed px/s.
    void moveWorldMap(double speed, double y);
    void dispose() override;

    static bool isBossZone(int32_t zoneId) { return zoneId % 10 == 0; }
    // The planet's prefix, a hyphen and the zone's number on its planet.
    static std::string labelOf(const std::string& prefix, int32_t zoneId);
    // The star offsets of a zone with that many campaigns, campaign 0 first; none for other counts.
    static std::vector<std::pair<double, double>> starOffsets(size_t campaigns);

    std::shared_ptr<ZoneDef> zonedef;
    int state() const { return state_; }
    const std::string& symbol() const { return symbol_; }
    const std::string& label() const { return label_; }
    bool built() const { return built_; }
    const std::shared_ptr<zokr::ZoSprite>& labelSprite() const { return labelSprite_; }
    // Where the number and the stars under it are drawn now; empty before the zone is built.
    zokr::ZoRect labelBounds() const;
    // The animated stars of cleared campaigns, by campaign; null where not cleared.
    const std::vector<std::shared_ptr<zokr::ZoSprite>>& stars() const { return stars_; }
    int emptyStars() const { return emptyStars_; }

private:
    void build();

    std::shared_ptr<UiLoads> loads_;
    std::weak_ptr<WorldGameManager> manager_;
    double pointX_ = 0;
    double pointY_ = 0;
    int32_t number_ = 0;
    std::string prefix_;
    bool enterable_ = true;
    bool built_ = false;
    int state_ = STATE_LOCKED;
    std::string symbol_;
    std::string label_;
    std::shared_ptr<zokr::ZoSprite> labelSprite_;
    // The label's drawn part, from the label sprite's corner.
    zokr::ZoRect labelInk_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> stars_;
    int emptyStars_ = 0;
    double pendingDx_ = 0;
    double pendingDy_ = 0;
};

} // namespace tav
