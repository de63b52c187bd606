// The view of a battle that nobody watches: benchmarks and runs without presentation. Every
// armature has every label.
#pragma once

#include "tav/battle/field/FieldView.h"

namespace tav {

// Answers the rules' presentation calls with empty bodies and keeps no state; the two shell calls
// keep the empty defaults of FieldView.
class NullFieldView : public FieldView {
public:
    // True means the label was found, so callers skip their fallback: an arriving drop asks for
    // "flash" and not for "change".
    bool playAnime(const FieldEntity&, std::string_view, double, std::string_view) override { return true; }
    void cue(const RoboSprite&, RoboCue, double) override { }
    void cellCue(const SectionSprite&, CellCue, double) override { }
    void balloon(const RoboSprite&, std::string_view) override { }
    void affect(const FieldEntity&, Affection, int32_t, double) override { }
    void effect(std::string_view, FieldPoint, double) override { }
    void muzzle(const RoboSprite&, std::string_view, int32_t) override { }
    void sound(std::string_view, double, const FieldEntity*, double) override { }
    void voice(const RoboSprite&, int32_t) override { }
    void shake(uint32_t, double) override { }
    // Markers share the number 0, which is enough because lockOnExploded ignores it.
    int32_t lockOn(const RoboSprite&, FieldPoint) override { return 0; }
    void lockOnExploded(int32_t) override { }
    void impact(const RoboSprite&, FieldPoint) override { }
};

} // namespace tav
