// Writes placeholder skeleton files: one coloured body on a bone, extra named bones on the body,
// and one gently moving animation per label, so that every label a caller waits on exists and
// completes (or loops) as asked.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/skeleton/SkeletonData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class PlaceholderArmature {
public:
    struct Label {
        std::string name;
        float duration; // seconds of one play
        int playTimes; // 0 loops
    };
    // Where the armature's origin sits on the body picture.
    enum class Anchor { Centre, Feet };

    struct Spec {
        std::string name = "armature";
        int width = 64, height = 64;
        uint32_t color = 0xFF808080; // ARGB of the body
        Anchor anchor = Anchor::Centre;
        std::vector<std::string> bones; // children of the body bone
        std::vector<Label> labels;
        // The body's picture, of the spec's size; empty for a plain coloured body.
        Bitmap picture;
    };

    static Bitmap atlas(const Spec& spec);
    static SkeletonData data(const Spec& spec);
    // The whole skeleton file.
    static std::vector<uint8_t> write(const Spec& spec);

    // What robo armatures carry: the bones the battle follows and the labels it plays.
    static std::vector<std::string> roboBones();
    static std::vector<Label> roboLabels();
    // What effect armatures carry.
    static std::vector<Label> effectLabels();
    // What the dummy armature carries, which stands in for any file that cannot be had: every
    // label a caller plays, so that every end callback comes.
    static std::vector<Label> dummyLabels();
};

} // namespace plat
