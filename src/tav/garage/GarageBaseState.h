// The base of the garage screen and the combine screen: the painted field background of the
// current planet, built once and kept alive while the player moves between these two screens, and
// freed when the garage leaves for the world map.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/process/ProcessReset.h"
#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class CardListContainer;
class RoboDataWrapper;

class GarageBaseState : public zokr::ZoState {
public:
    static constexpr int BAND_HEIGHT = 250;
    static constexpr int LINE_ABOVE_BOTTOM = 190;
    static constexpr int STRIP_HEIGHT = 16;
    static constexpr uint32_t SHADE = 0x4D000000;

    GarageBaseState();
    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The next dispose of a garage state frees the background too.
    static void setFullDispose() { fullDispose_ = true; }
    static const std::shared_ptr<zokr::ZoSprite>& background() { return background_; }
    static int32_t builtFor() { return filedID_; }
    // The field picture for the planet: its front zone's field, else the planet's own.
    static int32_t fieldOf(int32_t planetId);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

protected:
    // Loads the field picture unless the background of this planet is kept; a screen calls it
    // once its own loads have started (after the previous screen's loads were ended).
    void startBackground();
    // The sell step both screens run after the detail screen's sell dialog: nothing for a robo no
    // longer owned; once the server answered, the price is credited, the robo leaves the holdings,
    // every deck and the list, and `sold` refreshes what the screen shows of the holdings.
    void sellRobo(const std::shared_ptr<RoboDataWrapper>& robo, const std::shared_ptr<CardListContainer>& list,
                  std::function<void(int32_t key)> sold);

    int pendingLoads_ = 0;

private:
    static inline std::shared_ptr<const plat::Bitmap> imgBackground_;
    static inline std::shared_ptr<zokr::ZoSprite> background_;
    static inline int32_t filedID_ = -1;
    static inline bool fullDispose_ = false;
};

} // namespace tav
