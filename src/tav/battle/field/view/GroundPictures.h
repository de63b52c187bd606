// The pictures of one cell's ground condition: the poison trap, the burning effect, the alert frame
// over the whole condition and the picture of destroyed ground. Each is made on the first cue
// that names it, hidden or shown as the rules say, and placed by the cell's corner. A picture
// counts as shown while it exists; the burning effect leaves the animation clock while hidden.
#pragma once

#include "tav/battle/field/FieldView.h"

#include "zokr/ZoSprite.h"

#include <memory>

namespace tav {

class SectionSprite;
class SkeletonSprite;
struct FieldLayers;

class GroundPictures {
public:
    static constexpr double POISON_SCALE = 0.8;
    // Offsets from the cell's corner.
    static constexpr FieldPoint POISON_PLACE{-20, 15};
    static constexpr FieldPoint BURNING_PLACE{60, 90};
    static constexpr FieldPoint DESTROYED_PLACE{20, 30};

    // The cell and the layers outlive the pictures.
    GroundPictures(const SectionSprite& cell, FieldLayers& layers);
    ~GroundPictures();
    GroundPictures(const GroundPictures&) = delete;
    GroundPictures& operator=(const GroundPictures&) = delete;

    void cue(CellCue cue, double value);
    void dispose();

    const SectionSprite& cell;
    std::shared_ptr<zokr::ZoSprite> groundPoisonSprite;
    std::shared_ptr<SkeletonSprite> groundBurningSprite;
    std::shared_ptr<zokr::ZoSprite> groundAlertSprite;
    std::shared_ptr<zokr::ZoSprite> destroyedSprite;

private:
    zokr::ZoSprite& poison();
    SkeletonSprite& burning();
    zokr::ZoSprite& alert();
    zokr::ZoSprite& destroyed();
    std::shared_ptr<zokr::ZoSprite> picture(const char* name, FieldPoint at);
    static void show(zokr::ZoEntity& picture, bool shown);

    FieldLayers& layers_;
    bool disposed_ = false;
};

} // namespace tav
