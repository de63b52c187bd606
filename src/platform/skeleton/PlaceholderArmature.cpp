#include "platform/skeleton/PlaceholderArmature.h"

#include "platform/skeleton/PlaceholderPose.h"
#include "platform/skeleton/SkeletonFile.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr float DEGREE = 3.14159265358979f / 180.f;

// Halves each colour channel and keeps the alpha: 0xFF804020 becomes 0xFF402010.
uint32_t darker(uint32_t argb)
{
    const uint32_t r = ((argb >> 16) & 0xFF) / 2, g = ((argb >> 8) & 0xFF) / 2, b = (argb & 0xFF) / 2;
    return (argb & 0xFF000000) | r << 16 | g << 8 | b;
}

bool startsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

Bitmap PlaceholderArmature::atlas(const Spec& spec)
{
    const int w = std::max(spec.width, 4), h = std::max(spec.height, 4);
    // The spec's own picture is used only when it has exactly the raised size. With a width of 2
    // the size becomes 4, so a picture 2 wide is passed over and a plain one is drawn.
    if (spec.picture.width() == w && spec.picture.height() == h)
        return spec.picture;
    Bitmap picture(w, h, spec.color);
    const uint32_t border = darker(spec.color);
    for (int x = 0; x < w; ++x) {
        picture.setPixel32(x, 0, border);
        picture.setPixel32(x, h - 1, border);
    }
    for (int y = 0; y < h; ++y) {
        picture.setPixel32(0, y, border);
        picture.setPixel32(w - 1, y, border);
    }
    // A white mark in the top-left quarter shows which way the picture faces.
    for (int y = h / 8; y < h / 4; ++y)
        for (int x = w / 8; x < w / 4; ++x)
            picture.setPixel32(x, y, 0xFFFFFFFF);
    return picture;
}

// Builds one region, one armature and one slot. Bones are referred to by index: root is 0, body is
// 1, and every extra bone hangs on body, so parents stand before their children as posing needs.
SkeletonData PlaceholderArmature::data(const Spec& spec)
{
    const float w = float(std::max(spec.width, 4)), h = float(std::max(spec.height, 4));
    SkeletonData data;
    SkeletonRegion region;
    region.name = "body";
    region.width = int(w);
    region.height = int(h);
    region.pivotX = w / 2;
    // The pivot is the picture's point that lies on the body bone: the middle of the bottom edge
    // for Feet, otherwise the centre. The picture then spans -h to 0, or -h/2 to h/2.
    region.pivotY = spec.anchor == Anchor::Feet ? h : h / 2;
    data.regions.push_back(region);

    SkeletonArmatureData armature;
    armature.name = spec.name;
    armature.bones.push_back({"root", -1, {}});
    armature.bones.push_back({"body", 0, {}});
    // The body's centre relative to the origin, so extra bones sit on the picture.
    const float top = spec.anchor == Anchor::Feet ? -h : -h / 2;
    // Counts the extra bones placed so far, info_null excepted, and shifts each one so that
    // neighbours do not share a point.
    int spread = 0;
    for (const std::string& name : spec.bones) {
        // The two built-in names and repeated names are skipped, so bone names stay unique.
        if (name == "root" || name == "body" ||
            std::any_of(armature.bones.begin(), armature.bones.end(), [&](const auto& b) { return b.name == name; }))
            continue;
        SkeletonBoneData bone{name, 1, {}};
        if (name == "info_null") {
            // The skill-ready mark, the balloons and the rising numbers stand a fixed height over
            // this point. At the picture's top edge, above the drawn head, they rose into the cell
            // behind and read as the robo's there; at the shoulders they point at their own robo.
            bone.rest.y = spec.anchor == Anchor::Feet ? -h / 2 : top;
        } else if (startsWith(name, "muzzle")) {
            bone.rest.x = w / 2;
            // Muzzles sit on the right edge near mid-height, 2 apart, and repeat after five steps.
            // With Feet and a height of 80, top is -80 and the counts 0, 1 and 2 give -44, -42 and
            // -40.
            bone.rest.y = top + h / 2 - 4 + float(spread % 5) * 2;
            ++spread;
        } else {
            // Other bones take three places across the picture, a quarter of the height below its
            // top: for a width of 40 x is -10, 0, 10, then -10 again.
            bone.rest.x = -w / 4 + float(spread % 3) * w / 4;
            bone.rest.y = top + h / 4;
            ++spread;
        }
        armature.bones.push_back(bone);
    }
    SkeletonSlotData body;
    body.name = "body";
    body.bone = 1;
    // Display 0 shows region 0, the only one there is.
    body.displays.push_back({0, {}});
    armature.slots.push_back(body);

    for (const Label& label : spec.labels) {
        SkeletonAnimationData anim;
        anim.name = label.name;
        // Negative durations and play counts are raised to 0. A duration of 0 puts the middle and
        // end keys both at time 0.
        anim.duration = std::max(label.duration, 0.f);
        anim.playTimes = std::max(label.playTimes, 0);
        anim.fadeIn = 0.1f;
        // The body bobs and leans once per play and is back at rest at the end, so loops are
        // seamless.
        SkeletonBoneTimeline line;
        line.bone = 1;
        SkeletonBoneKey rest;
        SkeletonBoneKey middle;
        middle.time = anim.duration / 2;
        // Up is negative: a picture 80 high rises by 5 at half time, while it leans 4 degrees.
        middle.offset.y = -h / 16;
        middle.offset.rotation = 4 * DEGREE;
        middle.ease = SkeletonEase::InOut;
        rest.ease = SkeletonEase::InOut;
        // Copied after the easing is set, so the last key equals the first in all but its time.
        SkeletonBoneKey end = rest;
        end.time = anim.duration;
        line.keys = {rest, middle, end};
        anim.boneTimelines.push_back(line);
        armature.animations.push_back(std::move(anim));
    }
    data.armatures.push_back(std::move(armature));
    return data;
}

std::vector<uint8_t> PlaceholderArmature::write(const Spec& spec)
{
    return SkeletonFile::write(atlas(spec), data(spec));
}

// The order matters: data() spaces the muzzles by their place in this list, so reordering them
// moves them.
std::vector<std::string> PlaceholderArmature::roboBones()
{
    return {"muzzle_null", "muzzle_null1", "muzzle_null2", "info_null"};
}

// Each entry is name, duration in seconds and play count; the entries with 0 are meant to repeat
// until another animation starts.
std::vector<PlaceholderArmature::Label> PlaceholderArmature::roboLabels()
{
    return {{"idle_start", 1.0f, 0},    {"forward_start", 0.6f, 0}, {"dash_start", 0.4f, 0},
            {"summon_start", 0.6f, 1},  {"knocked_start", 0.4f, 1}, {"shoot_start", 0.2f, 1},
            {"shoot_loop", 0.3f, 0},    {"shoot_finish", 0.2f, 1},  {"jump_start", 0.4f, 1},
            {"back_start", 0.4f, 1},    {"land_start", 0.3f, 1},    {"back_finish", 0.3f, 1},
            {"psych_start", 0.5f, 1},   {"psych_loop", 0.5f, 0},    {"psych_end", 0.3f, 1},
            {"psych_finish", 0.3f, 1},  {"counter_start", 0.4f, 1}, {"counter_loop", 0.5f, 0},
            {"crash_start", 0.6f, 1},   {"extra_start", 0.5f, 1},   {"extra_loop", 0.5f, 0},
            {"extra_skill", 0.6f, 1},   {"extra_finish", 0.3f, 1},  {"fight_start", 0.5f, 1}};
}

std::vector<PlaceholderArmature::Label> PlaceholderArmature::effectLabels()
{
    return {{"start", 0.5f, 1}, {"loop", 1.0f, 0}, {"exp", 0.4f, 1}};
}

// Joins the robo, effect and show labels so one dummy can stand in for any of them. data() does
// not drop repeated labels, so a name added here must not be in the other two lists.
std::vector<PlaceholderArmature::Label> PlaceholderArmature::dummyLabels()
{
    std::vector<Label> labels = roboLabels();
    for (const Label& label : effectLabels())
        labels.push_back(label);
    // Carried drops, the draw gear, summoned figures and the gacha shows.
    const std::vector<Label> shows = {
        {"change", 0.4f, 1},         {"changeloop", 0.6f, 0},        {"flash", 0.3f, 1},
        {"finish", 0.3f, 1},         {"around", 1.0f, 1},            {"summon_finish", 0.4f, 1},
        {"extra_skill1", 0.6f, 1},   {"extra_skill2", 0.6f, 1},      {"shoot_loop1", 0.3f, 0},
        {"rare", 0.8f, 1},           {"rare_loop", 1.0f, 0},         {"gekirare", 0.8f, 1},
        {"gekirare_loop", 1.0f, 0},  {"gekirare_rare5", 0.8f, 1},    {"gekirare_rare5_loop", 1.0f, 0},
    };
    labels.insert(labels.end(), shows.begin(), shows.end());
    return labels;
}

// Gives the rest position of every bone, root and body included, relative to the point between the
// feet. Sizes under 4 are raised as in data().
std::vector<PlacedBone> placeholderRoboPose(int width, int height)
{
    PlaceholderArmature::Spec spec;
    spec.width = width;
    spec.height = height;
    spec.anchor = PlaceholderArmature::Anchor::Feet;
    spec.bones = PlaceholderArmature::roboBones();
    const SkeletonData data = PlaceholderArmature::data(spec);
    struct World {
        double x, y, rotation;
    };
    std::vector<World> world;
    std::vector<PlacedBone> placed;
    // Each bone looks up its parent in the list built so far, which works because data() puts
    // parents first.
    for (const SkeletonBoneData& bone : data.armatures.front().bones) {
        World w{bone.rest.x, bone.rest.y, bone.rest.rotation};
        if (bone.parent >= 0) {
            const World& p = world[size_t(bone.parent)];
            const double c = std::cos(p.rotation), s = std::sin(p.rotation);
            // Turns the bone's rest offset by the parent's rotation and adds the parent's
            // position. Rest scale is left out; data() sets none.
            w = {p.x + c * bone.rest.x - s * bone.rest.y, p.y + s * bone.rest.x + c * bone.rest.y,
                 p.rotation + bone.rest.rotation};
        }
        world.push_back(w);
        placed.push_back({bone.name, w.x, w.y});
    }
    return placed;
}

} // namespace plat
