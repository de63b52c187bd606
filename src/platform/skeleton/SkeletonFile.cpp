/*
 * Reads and writes skeletons stored as a PNG atlas with an extra chunk of JSON, plain or
 * compressed. Reading decodes the picture, unpacks the chunk and checks the JSON field by field
 * against the limits and the atlas size, turning names into indices; the first problem ends it
 * with a SkeletonFormatError that says where it was. Writing goes the other way, from indices back
 * to names. The player relies on what is checked here, such as valid indices, keys in order of
 * time and timelines that are not empty.
 */
#include "platform/skeleton/SkeletonFile.h"

#include "platform/bitmap/PngCodec.h"
#include "platform/config/JsonDepth.h"
#include "platform/skeleton/SkeletonFormatError.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <cmath>
#include <map>
#include <unordered_map>

namespace plat {

namespace {

using nlohmann::json;

// Degrees in one radian, about 57.3: the file holds degrees and the data radians, so reading
// divides by it and writing multiplies.
constexpr double DEGREES = 180.0 / 3.14159265358979323846;
constexpr const char* FORMAT_NAME = "strellvane-skeleton";

// Ends the whole read by throwing; being noreturn, it lets functions that return a value finish
// with a call to it.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw SkeletonFormatError("bad skeleton file: " + where + ": " + what);
}

// Checked reads from one JSON object; `where` names the object in error messages.
class Fields {
public:
    // Keeps only a reference to the object, so the parsed JSON must outlive the reader. Checking
    // here that it is an object lets the other methods look up keys without asking again.
    Fields(const json& object, std::string where) : object_(object), where_(std::move(where))
    {
        if (!object_.is_object())
            fail(where_, "not an object");
    }

    const std::string& where() const { return where_; }
    bool has(const char* key) const { return object_.contains(key); }

    // Returns a reference into the parsed JSON, or to one shared empty list when an optional key
    // is missing, so callers can loop over the result either way. The limit is checked before a
    // caller walks the entries, which bounds the work and memory that one list can cost.
    const json& array(const char* key, size_t limit, bool required = true) const
    {
        static const json empty = json::array();
        if (!object_.contains(key)) {
            if (required)
                fail(where_, std::string("\"") + key + "\" is missing");
            return empty;
        }
        const json& value = object_.at(key);
        if (!value.is_array())
            fail(where_, std::string("\"") + key + "\" is not a list");
        if (value.size() > limit)
            fail(where_, std::string("\"") + key + "\" has more than " + std::to_string(limit) + " entries");
        return value;
    }

    // An empty result can only mean that an optional key is missing, since a text that is present
    // but empty is refused. Callers use this to tell "not given" from a real name.
    std::string name(const char* key, bool required = true) const
    {
        if (!object_.contains(key)) {
            if (required)
                fail(where_, std::string("\"") + key + "\" is missing");
            return {};
        }
        const json& value = object_.at(key);
        if (!value.is_string())
            fail(where_, std::string("\"") + key + "\" is not a text");
        const auto& text = value.get_ref<const std::string&>();
        if (text.empty() || text.size() > SkeletonFile::MAX_NAME_BYTES)
            fail(where_, std::string("\"") + key + "\" must have 1 to " +
                             std::to_string(SkeletonFile::MAX_NAME_BYTES) + " bytes");
        return text;
    }

    // The range is checked on the double, before it is narrowed to float. The fallback is returned
    // without a range check, so the caller must choose one that makes sense.
    float number(const char* key, double fallback, double min, double max) const
    {
        if (!object_.contains(key))
            return float(fallback);
        const json& value = object_.at(key);
        if (!value.is_number())
            fail(where_, std::string("\"") + key + "\" is not a number");
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < min || v > max)
            fail(where_, std::string("\"") + key + "\" is outside " + std::to_string(min) + " .. " +
                             std::to_string(max));
        return float(v);
    }

    // Accepts any JSON number with a whole value, so 3.0 passes as 3 and 3.5 fails. The limits are
    // ints, so the final conversion cannot overflow. The fallback skips the range check, which
    // lets a caller pass one from outside the range.
    int integer(const char* key, int fallback, int min, int max) const
    {
        if (!object_.contains(key))
            return fallback;
        const json& value = object_.at(key);
        if (!value.is_number())
            fail(where_, std::string("\"") + key + "\" is not a number");
        const double v = value.get<double>();
        if (!std::isfinite(v) || v != std::floor(v) || v < min || v > max)
            fail(where_, std::string("\"") + key + "\" must be a whole number in " + std::to_string(min) + " .. " +
                             std::to_string(max));
        return int(v);
    }

    // Takes RRGGBB in either letter case, with or without a leading #: "#ff8000" gives 0xFF8000. A
    // value that is not a text becomes an empty one here and so fails the length check with the
    // same message.
    uint32_t color(const char* key, uint32_t fallback) const
    {
        if (!object_.contains(key))
            return fallback;
        const json& value = object_.at(key);
        std::string text = value.is_string() ? value.get<std::string>() : std::string();
        if (!text.empty() && text[0] == '#')
            text.erase(0, 1);
        uint32_t rgb = 0;
        bool ok = text.size() == 6;
        for (char c : text) {
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                            : -1;
            ok = ok && digit >= 0;
            // A bad character has the digit -1, which is masked only to keep the shift well
            // defined; ok is false by then and the colour is thrown away.
            rgb = rgb << 4 | uint32_t(digit & 0xF);
        }
        if (!ok)
            fail(where_, std::string("\"") + key + "\" must be six hexadecimal digits RRGGBB");
        return rgb;
    }

    // A missing ease counts as linear, while an unknown word is an error and does not fall back.
    SkeletonEase ease(const char* key) const
    {
        const std::string text = name(key, false);
        if (text.empty() || text == "linear")
            return SkeletonEase::Linear;
        if (text == "step")
            return SkeletonEase::Step;
        if (text == "in")
            return SkeletonEase::In;
        if (text == "out")
            return SkeletonEase::Out;
        if (text == "inOut")
            return SkeletonEase::InOut;
        fail(where_, std::string("\"") + key + "\" must be linear, step, in, out or inOut");
    }

    // Position, rotation (degrees in the file) and scale, each with its neutral default.
    SkeletonTransform transform() const
    {
        SkeletonTransform t;
        t.x = number("x", 0, -SkeletonFile::MAX_COORDINATE, SkeletonFile::MAX_COORDINATE);
        t.y = number("y", 0, -SkeletonFile::MAX_COORDINATE, SkeletonFile::MAX_COORDINATE);
        // A right angle is 90 in the file and becomes 90 / 57.3, about 1.571 radians.
        t.rotation = float(number("rotation", 0, -SkeletonFile::MAX_COORDINATE, SkeletonFile::MAX_COORDINATE) / DEGREES);
        t.scaleX = number("scaleX", 1, -SkeletonFile::MAX_SCALE, SkeletonFile::MAX_SCALE);
        t.scaleY = number("scaleY", 1, -SkeletonFile::MAX_SCALE, SkeletonFile::MAX_SCALE);
        return t;
    }

private:
    // Not a copy: a Fields must not be kept after the JSON value it was made from has gone.
    const json& object_;
    std::string where_;
};

// nlohmann's parser keeps its own stack, but refusing deep nesting up front keeps the checks and
// the destructor of the parsed value shallow too.
void checkDepth(std::string_view text)
{
    if (JsonDepth::of(text) > SkeletonFile::MAX_DEPTH)
        fail("JSON", "nested deeper than " + std::to_string(SkeletonFile::MAX_DEPTH) + " levels");
}

// Unpacks a zlib stream that must give exactly the declared number of bytes. A declaration above
// the limit is refused before anything is unpacked, and the text grows by at most 64 KiB a step,
// so a false size does not reserve memory up front.
std::string inflateText(const uint8_t* data, size_t size, uint32_t declared)
{
    if (declared > SkeletonFile::MAX_JSON_BYTES)
        fail("skEl chunk", "declares " + std::to_string(declared) + " bytes of JSON, more than allowed");
    // The empty braces matter: zlib reads the allocator fields in inflateInit, and null there
    // selects its own allocator.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        fail("skEl chunk", "cannot start decompression");
    std::string out;
    // zlib declares its input pointer without const but only reads from it.
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    int status = Z_OK;
    // The output grows as the stream yields bytes, never past what the chunk declares.
    while (status == Z_OK) {
        // One byte more than declared is allowed for. A stream of the right length then has room
        // to report its end, and a longer one gives itself away: with 100 declared, the 101st byte
        // fills the buffer, the next step is 0 and the loop stops without an end of stream.
        const size_t step = std::min<size_t>(size_t(declared) + 1 - out.size(), 64 * 1024);
        if (step == 0)
            break;
        const size_t at = out.size();
        out.resize(at + step);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + at);
        stream.avail_out = uInt(step);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(at + (step - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    // Only a stream that reached its own end passes. A cut-off one runs out of input first, and
    // damaged data gives an error status; both end the loop and arrive here.
    if (status != Z_STREAM_END)
        fail("skEl chunk", "compressed JSON is damaged or longer than declared");
    // A stream that ends early is complete for zlib, so its length needs a check of its own.
    if (out.size() != declared)
        fail("skEl chunk", "compressed JSON has " + std::to_string(out.size()) + " bytes, declared " +
                               std::to_string(declared));
    return out;
}

// Looks up a name that another entry refers to. Only names already added are found, so the order
// in which lists are read decides what may refer to what.
int indexOf(const std::unordered_map<std::string, int>& names, const std::string& name, const std::string& where,
            const char* what)
{
    auto it = names.find(name);
    if (it == names.end())
        fail(where, std::string(what) + " \"" + name + "\" is not defined");
    return it->second;
}

// Refuses a second use of a name, since references go by name and would otherwise be ambiguous.
void addName(std::unordered_map<std::string, int>& names, const std::string& name, int index, const std::string& where)
{
    if (!names.emplace(name, index).second)
        fail(where, "the name \"" + name + "\" is used twice");
}

// Reads bones, then slots, then animations, because slots name bones and timelines name both.
// regions must already hold the whole atlas list. keyCount is the caller's running total and goes
// up with each key read.
SkeletonArmatureData parseArmature(const Fields& fields, const std::unordered_map<std::string, int>& regions,
                                   size_t& keyCount)
{
    SkeletonArmatureData armature;
    armature.name = fields.name("name");
    const std::string where = "armature \"" + armature.name + "\"";

    std::unordered_map<std::string, int> bones;
    const json& boneList = fields.array("bones", SkeletonFile::MAX_BONES);
    if (boneList.empty())
        fail(where, "has no bones");
    for (size_t i = 0; i < boneList.size(); ++i) {
        Fields bone(boneList[i], where + " bone " + std::to_string(i));
        SkeletonBoneData data;
        data.name = bone.name("name");
        const std::string parent = bone.name("parent", false);
        // The bone's own name is added only further down, so a parent must be an earlier bone and
        // never the bone itself. That rules out cycles and lets a single pass in list order reach
        // parents before their children.
        if (!parent.empty())
            data.parent = indexOf(bones, parent, bone.where(), "parent bone");
        data.rest = bone.transform();
        addName(bones, data.name, int(i), bone.where());
        armature.bones.push_back(std::move(data));
    }

    std::unordered_map<std::string, int> slots;
    const json& slotList = fields.array("slots", SkeletonFile::MAX_SLOTS, false);
    for (size_t i = 0; i < slotList.size(); ++i) {
        Fields slot(slotList[i], where + " slot " + std::to_string(i));
        SkeletonSlotData data;
        data.name = slot.name("name");
        data.bone = indexOf(bones, slot.name("bone"), slot.where(), "bone");
        const json& displays = slot.array("displays", SkeletonFile::MAX_DISPLAYS, false);
        for (size_t d = 0; d < displays.size(); ++d) {
            Fields display(displays[d], slot.where() + " display " + std::to_string(d));
            SkeletonDisplayData shown;
            shown.region = indexOf(regions, display.name("region"), display.where(), "region");
            shown.offset = display.transform();
            data.displays.push_back(shown);
        }
        // With no displays both the default and the only permitted value are -1, which shows
        // nothing. With three displays the default is 0 and the range is -1 to 2.
        data.displayIndex = slot.integer("displayIndex", data.displays.empty() ? -1 : 0, -1,
                                         int(data.displays.size()) - 1);
        data.color = slot.color("color", 0xFFFFFF);
        data.alpha = slot.number("alpha", 1, 0, 1);
        // The field is looked for first because a missing blend keeps the default of the slot
        // data, while an unknown name is an error.
        if (slot.has("blend")) {
            auto blend = displayBlendModeFromName(slot.name("blend"));
            if (!blend)
                fail(slot.where(), "\"blend\" must be auto, normal, add, multiply or screen");
            data.blend = *blend;
        }
        addName(slots, data.name, int(i), slot.where());
        armature.slots.push_back(std::move(data));
    }

    std::unordered_map<std::string, int> labels;
    const json& animationList = fields.array("animations", SkeletonFile::MAX_ANIMATIONS, false);
    for (size_t i = 0; i < animationList.size(); ++i) {
        Fields anim(animationList[i], where + " animation " + std::to_string(i));
        SkeletonAnimationData data;
        data.name = anim.name("name");
        const std::string at = where + " animation \"" + data.name + "\"";
        data.duration = anim.number("duration", 0, 0, SkeletonFile::MAX_DURATION);
        data.playTimes = anim.integer("playTimes", 1, 0, SkeletonFile::MAX_PLAY_TIMES);
        data.fadeIn = anim.number("fadeIn", 0, 0, SkeletonFile::MAX_DURATION);
        data.speed = anim.number("speed", 1, 0, 1000);

        // Reads a key's time and checks it against the duration, which must therefore be read
        // before any timeline. Equal times are allowed: 0, 0.5, 0.5 passes and 0.5, 0.2 fails. The
        // binary search of the player depends on this order.
        auto readTimes = [&](const Fields& key, float& previous, const std::string& keyWhere) {
            const float time = key.number("time", 0, 0, data.duration);
            if (time < previous)
                fail(keyWhere, "keys must be in order of time");
            previous = time;
            // Counts bone and slot keys over all armatures of the file. The limit on a single list
            // would not bound the total, since each timeline could reach it.
            if (++keyCount > SkeletonFile::MAX_KEYS)
                fail(at, "the file has more than " + std::to_string(SkeletonFile::MAX_KEYS) + " keys");
            return time;
        };

        std::vector<bool> boneSeen(armature.bones.size());
        const json& boneTimelines = anim.array("boneTimelines", SkeletonFile::MAX_BONES, false);
        for (size_t t = 0; t < boneTimelines.size(); ++t) {
            Fields timeline(boneTimelines[t], at + " bone timeline " + std::to_string(t));
            SkeletonBoneTimeline line;
            line.bone = indexOf(bones, timeline.name("bone"), timeline.where(), "bone");
            // The player keeps one timeline index per bone, so a second timeline would replace the
            // first unnoticed.
            if (boneSeen[size_t(line.bone)])
                fail(timeline.where(), "a second timeline for one bone");
            boneSeen[size_t(line.bone)] = true;
            const json& keys = timeline.array("keys", SkeletonFile::MAX_KEYS);
            // Sampling takes the first key even for a time before it, so a timeline must have at
            // least one.
            if (keys.empty())
                fail(timeline.where(), "has no keys");
            float previous = 0;
            for (size_t k = 0; k < keys.size(); ++k) {
                Fields key(keys[k], timeline.where() + " key " + std::to_string(k));
                SkeletonBoneKey value;
                value.time = readTimes(key, previous, key.where());
                value.offset = key.transform();
                value.ease = key.ease("ease");
                line.keys.push_back(value);
            }
            data.boneTimelines.push_back(std::move(line));
        }

        std::vector<bool> slotSeen(armature.slots.size());
        const json& slotTimelines = anim.array("slotTimelines", SkeletonFile::MAX_SLOTS, false);
        for (size_t t = 0; t < slotTimelines.size(); ++t) {
            Fields timeline(slotTimelines[t], at + " slot timeline " + std::to_string(t));
            SkeletonSlotTimeline line;
            line.slot = indexOf(slots, timeline.name("slot"), timeline.where(), "slot");
            if (slotSeen[size_t(line.slot)])
                fail(timeline.where(), "a second timeline for one slot");
            slotSeen[size_t(line.slot)] = true;
            const SkeletonSlotData& slot = armature.slots[size_t(line.slot)];
            const json& keys = timeline.array("keys", SkeletonFile::MAX_KEYS);
            if (keys.empty())
                fail(timeline.where(), "has no keys");
            float previous = 0;
            for (size_t k = 0; k < keys.size(); ++k) {
                Fields key(keys[k], timeline.where() + " key " + std::to_string(k));
                SkeletonSlotKey value;
                value.time = readTimes(key, previous, key.where());
                // What a slot key leaves out comes from the slot's own settings, so a key that
                // only changes alpha keeps the slot's picture and colour. Values are not carried
                // over from the key before.
                value.displayIndex =
                    key.integer("displayIndex", slot.displayIndex, -1, int(slot.displays.size()) - 1);
                value.color = key.color("color", slot.color);
                value.alpha = key.number("alpha", slot.alpha, 0, 1);
                value.ease = key.ease("ease");
                line.keys.push_back(value);
            }
            data.slotTimelines.push_back(std::move(line));
        }
        addName(labels, data.name, int(i), at);
        armature.animations.push_back(std::move(data));
    }
    return armature;
}

// Adds to the given object only what differs from the neutral transform; the reader's defaults, 0
// for place and rotation and 1 for scale, fill in the rest. The two sets of defaults must stay the
// same.
json transformJson(const SkeletonTransform& t, json object)
{
    if (t.x != 0)
        object["x"] = t.x;
    if (t.y != 0)
        object["y"] = t.y;
    if (t.rotation != 0)
        object["rotation"] = double(t.rotation) * DEGREES;
    if (t.scaleX != 1)
        object["scaleX"] = t.scaleX;
    if (t.scaleY != 1)
        object["scaleY"] = t.scaleY;
    return object;
}

// Fills the text from its last digit to its first, four bits at a time, so 0xFF8000 gives
// "ff8000". Bits above the lowest 24 are dropped.
std::string hexColor(uint32_t rgb)
{
    static const char* digits = "0123456789abcdef";
    std::string text(6, '0');
    for (int i = 5; i >= 0; --i, rgb >>= 4)
        text[size_t(i)] = digits[rgb & 0xF];
    return text;
}

// These words must match the ones Fields::ease accepts, or written files could not be read again.
const char* easeName(SkeletonEase ease)
{
    switch (ease) {
    case SkeletonEase::Linear: return "linear";
    case SkeletonEase::Step: return "step";
    case SkeletonEase::In: return "in";
    case SkeletonEase::Out: return "out";
    case SkeletonEase::InOut: return "inOut";
    }
    return "linear";
}

} // namespace

// The chunk starts with a version byte and an encoding byte. Plain JSON follows from byte 2; for
// zlib, bytes 2 to 5 hold the unpacked size and the stream starts at byte 6. Each length is
// checked before those bytes are read.
std::string SkeletonFile::chunkText(const std::vector<uint8_t>& body)
{
    if (body.size() < 2)
        fail("skEl chunk", "too short");
    if (body[0] != VERSION)
        fail("skEl chunk", "version " + std::to_string(body[0]) + " is not supported (only " +
                               std::to_string(VERSION) + ")");
    if (body[1] == ENCODING_JSON) {
        if (body.size() - 2 > MAX_JSON_BYTES)
            fail("skEl chunk", "JSON larger than allowed");
        return std::string(body.begin() + 2, body.end());
    }
    if (body[1] == ENCODING_ZLIB) {
        if (body.size() < 6)
            fail("skEl chunk", "too short");
        // The size is stored with its highest byte first: 0, 1, 0, 0 means 65536.
        const uint32_t declared = uint32_t(body[2]) << 24 | uint32_t(body[3]) << 16 | uint32_t(body[4]) << 8 | body[5];
        return inflateText(body.data() + 6, body.size() - 6, declared);
    }
    fail("skEl chunk", "unknown encoding " + std::to_string(body[1]));
}

// Checks the nesting first, then parses, then reads regions before armatures, because displays
// refer to regions by name. The atlas size is needed to make sure that each region lies on the
// picture.
SkeletonData SkeletonFile::parse(std::string_view text, int atlasWidth, int atlasHeight)
{
    checkDepth(text);
    // The false turns nlohmann's exceptions off, so bad text comes back as a discarded value and
    // is reported like the other errors here.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded())
        fail("JSON", "not valid JSON");
    Fields top(root, "top level");
    if (top.name("format") != FORMAT_NAME)
        fail("top level", std::string("\"format\" must be \"") + FORMAT_NAME + "\"");
    const int version = top.integer("version", 0, 0, 1 << 20);
    if (version != VERSION)
        fail("top level", "version " + std::to_string(version) + " is not supported (only " +
                              std::to_string(VERSION) + ")");

    SkeletonData data;
    std::unordered_map<std::string, int> regions;
    const json& regionList = top.array("regions", MAX_REGIONS, false);
    for (size_t i = 0; i < regionList.size(); ++i) {
        Fields region(regionList[i], "region " + std::to_string(i));
        SkeletonRegion r;
        r.name = region.name("name");
        r.x = region.integer("x", 0, 0, atlasWidth);
        r.y = region.integer("y", 0, 0, atlasHeight);
        // The -1 stands for a missing size and is outside the range on purpose; the test after the
        // two reads catches it with a clearer message.
        r.width = region.integer("width", -1, 1, atlasWidth);
        r.height = region.integer("height", -1, 1, atlasHeight);
        if (!region.has("width") || !region.has("height"))
            fail(region.where(), "\"width\" and \"height\" are required");
        // Position and size each fit the atlas by now, but their sum may not: on an atlas 128
        // wide, x 100 with width 28 fits and width 29 does not. The sum is made in 64 bits so that
        // it cannot overflow.
        if (int64_t(r.x) + r.width > atlasWidth || int64_t(r.y) + r.height > atlasHeight)
            fail(region.where(), "lies outside the " + std::to_string(atlasWidth) + " x " +
                                     std::to_string(atlasHeight) + " atlas");
        r.pivotX = region.number("pivotX", 0, -MAX_COORDINATE, MAX_COORDINATE);
        r.pivotY = region.number("pivotY", 0, -MAX_COORDINATE, MAX_COORDINATE);
        addName(regions, r.name, int(i), region.where());
        data.regions.push_back(std::move(r));
    }

    const json& armatureList = top.array("armatures", MAX_ARMATURES);
    if (armatureList.empty())
        fail("top level", "has no armatures");
    std::unordered_map<std::string, int> armatures;
    // Lives outside the loop so that the key limit holds for the file and not for each armature.
    size_t keyCount = 0;
    for (size_t i = 0; i < armatureList.size(); ++i) {
        SkeletonArmatureData armature = parseArmature(Fields(armatureList[i], "armature " + std::to_string(i)),
                                                      regions, keyCount);
        addName(armatures, armature.name, int(i), "armature " + std::to_string(i));
        data.armatures.push_back(std::move(armature));
    }
    return data;
}

// Decodes the atlas first, since parse needs its size. A PNG error is turned into a
// SkeletonFormatError, so callers have one type to catch for a bad picture and bad JSON alike.
SkeletonFile::Contents SkeletonFile::read(const std::vector<uint8_t>& bytes)
{
    Contents contents;
    std::map<std::string, std::vector<uint8_t>> chunks;
    try {
        contents.atlas = PngCodec::decode(bytes, chunks);
    } catch (const PngError& error) {
        fail("atlas", error.what());
    }
    auto chunk = chunks.find(CHUNK);
    if (chunk == chunks.end())
        fail("atlas", "the PNG has no skEl chunk, so it is a picture and not a skeleton");
    contents.data = parse(chunkText(chunk->second), contents.atlas.width(), contents.atlas.height());
    return contents;
}

// Writes references as names, because the reader looks them up by name. Indices are used without a
// check and must be valid, except a bone's parent, where a negative one means none and is left
// out. Names must be unique within their list, or parse will refuse the result.
std::string SkeletonFile::toJson(const SkeletonData& data)
{
    json root;
    root["format"] = FORMAT_NAME;
    root["version"] = VERSION;
    // Made as a list from the start: a default json value is null, and an empty skeleton would
    // then write null, which the reader does not take for a list.
    json regions = json::array();
    for (const SkeletonRegion& r : data.regions)
        regions.push_back({{"name", r.name}, {"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height},
                           {"pivotX", r.pivotX}, {"pivotY", r.pivotY}});
    root["regions"] = regions;
    json armatures = json::array();
    for (const SkeletonArmatureData& armature : data.armatures) {
        json bones = json::array();
        for (const SkeletonBoneData& bone : armature.bones) {
            json b = {{"name", bone.name}};
            if (bone.parent >= 0)
                b["parent"] = armature.bones[size_t(bone.parent)].name;
            bones.push_back(transformJson(bone.rest, b));
        }
        json slots = json::array();
        for (const SkeletonSlotData& slot : armature.slots) {
            json displays = json::array();
            for (const SkeletonDisplayData& d : slot.displays)
                displays.push_back(transformJson(d.offset, {{"region", data.regions[size_t(d.region)].name}}));
            slots.push_back({{"name", slot.name}, {"bone", armature.bones[size_t(slot.bone)].name},
                             {"displays", displays}, {"displayIndex", slot.displayIndex},
                             {"color", hexColor(slot.color)}, {"alpha", slot.alpha},
                             {"blend", displayBlendModeName(slot.blend)}});
        }
        json animations = json::array();
        for (const SkeletonAnimationData& anim : armature.animations) {
            json boneTimelines = json::array();
            for (const SkeletonBoneTimeline& line : anim.boneTimelines) {
                json keys = json::array();
                for (const SkeletonBoneKey& key : line.keys)
                    keys.push_back(transformJson(key.offset, {{"time", key.time}, {"ease", easeName(key.ease)}}));
                boneTimelines.push_back({{"bone", armature.bones[size_t(line.bone)].name}, {"keys", keys}});
            }
            json slotTimelines = json::array();
            for (const SkeletonSlotTimeline& line : anim.slotTimelines) {
                json keys = json::array();
                for (const SkeletonSlotKey& key : line.keys)
                    keys.push_back({{"time", key.time}, {"displayIndex", key.displayIndex},
                                    {"color", hexColor(key.color)}, {"alpha", key.alpha},
                                    {"ease", easeName(key.ease)}});
                slotTimelines.push_back({{"slot", armature.slots[size_t(line.slot)].name}, {"keys", keys}});
            }
            animations.push_back({{"name", anim.name}, {"duration", anim.duration}, {"playTimes", anim.playTimes},
                                  {"fadeIn", anim.fadeIn}, {"speed", anim.speed}, {"boneTimelines", boneTimelines},
                                  {"slotTimelines", slotTimelines}});
        }
        armatures.push_back({{"name", armature.name}, {"bones", bones}, {"slots", slots},
                             {"animations", animations}});
    }
    root["armatures"] = armatures;
    // By default nlohmann throws here when a name is not valid UTF-8.
    return root.dump();
}

// Builds the chunk body in the layout chunkText reads and stores it in the PNG beside the atlas. A
// change to the layout must be made in both places.
std::vector<uint8_t> SkeletonFile::write(const Bitmap& atlas, const SkeletonData& data, bool compress)
{
    const std::string text = toJson(data);
    std::vector<uint8_t> body{VERSION, compress ? ENCODING_ZLIB : ENCODING_JSON};
    if (compress) {
        const auto size = uint32_t(text.size());
        // The unpacked size goes in front of the stream, highest byte first, so 1000 becomes 0, 0,
        // 3, 232. inflateText requires it to be exact.
        body.push_back(uint8_t(size >> 24));
        body.push_back(uint8_t(size >> 16));
        body.push_back(uint8_t(size >> 8));
        body.push_back(uint8_t(size));
        // compressBound gives the largest size the result can have, so the buffer is long enough
        // for any text. compress2 then sets packed to the size really used.
        uLongf packed = compressBound(uLong(text.size()));
        const size_t at = body.size();
        body.resize(at + packed);
        if (compress2(body.data() + at, &packed, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()),
                      Z_BEST_COMPRESSION) != Z_OK)
            throw SkeletonFormatError("cannot compress the skeleton JSON");
        // Cuts off the unused end of the buffer, which would otherwise be stored as extra bytes
        // after the stream.
        body.resize(at + packed);
    } else {
        body.insert(body.end(), text.begin(), text.end());
    }
    return PngCodec::encode(atlas, {{CHUNK, body}});
}

} // namespace plat
