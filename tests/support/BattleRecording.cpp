/*
 * Turns a recorded battle into compact JSON and back, and finds where two recordings part. Frame
 * times are stored as runs and checksums as joined fixed-width digits, so toJson and fromJson must
 * change together. Reading throws on missing fields, partial checksums or unequal frame and
 * checksum counts.
 */
#include "support/BattleRecording.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace strelltest {

using nlohmann::json;

namespace {

constexpr size_t SUMS_PER_LINE = 32;

// Leading zeros fill every value to 16 digits, because fromJson cuts the joined line at that width
// with no separator. The 17th character holds the terminator.
std::string hex(uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

// The frame times run long without change and are kept as runs; the checksums go 32 frames to a
// line of hexadecimal digits, so that a changed battle shows as changed lines.
json BattleRecording::toJson() const
{
    json frames = json::array();
    for (size_t i = 0; i < frameMs.size();) {
        // Each entry is a time and its repeat count: 16, 16, 16, 33 becomes [16, 3], [33, 1].
        size_t run = i;
        while (run < frameMs.size() && frameMs[run] == frameMs[i])
            ++run;
        frames.push_back({frameMs[i], run - i});
        i = run;
    }
    json sums = json::array();
    // The last line may be shorter: 40 checksums give one line of 512 digits and one of 128.
    for (size_t i = 0; i < checksums.size(); i += SUMS_PER_LINE) {
        std::string line;
        for (size_t j = i; j < std::min(checksums.size(), i + SUMS_PER_LINE); ++j)
            line += hex(checksums[j]);
        sums.push_back(line);
    }
    json events = json::array();
    for (const Input& input : inputs)
        events.push_back({input.frame, input.type, input.x, input.y});
    json sent = json::array();
    for (const Packet& packet : packets)
        sent.push_back({packet.type, packet.ints});
    return {{"seed", hex(seed)},       {"zone", zoneId},     {"campaign", campaign},  {"playerImmortal", playerImmortal},
            {"frames", frames},        {"inputs", events},   {"checksums", sums},     {"packets", sent}};
}

BattleRecording BattleRecording::fromJson(const json& in)
{
    // at() throws when a key or element is absent, so an incomplete recording fails to load
    // instead of running with default values.
    BattleRecording out;
    out.seed = std::stoull(in.at("seed").get<std::string>(), nullptr, 16);
    out.zoneId = in.at("zone").get<int32_t>();
    out.campaign = in.at("campaign").get<int32_t>();
    out.playerImmortal = in.at("playerImmortal").get<bool>();
    for (const json& run : in.at("frames"))
        out.frameMs.insert(out.frameMs.end(), run.at(1).get<size_t>(), run.at(0).get<uint32_t>());
    for (const json& line : in.at("checksums")) {
        const std::string digits = line.get<std::string>();
        // This catches a checksum cut in the middle; whole checksums that are missing show in the
        // count comparison at the end.
        if (digits.size() % 16 != 0)
            throw std::runtime_error("a checksum line of the recording is cut short");
        for (size_t i = 0; i < digits.size(); i += 16)
            out.checksums.push_back(std::stoull(digits.substr(i, 16), nullptr, 16));
    }
    for (const json& event : in.at("inputs"))
        out.inputs.push_back({event.at(0).get<size_t>(), event.at(1).get<std::string>(), event.at(2).get<double>(),
                              event.at(3).get<double>()});
    for (const json& packet : in.at("packets"))
        out.packets.push_back({packet.at(0).get<int32_t>(), packet.at(1).get<std::vector<int32_t>>()});
    // Each frame has one time and one checksum, so unequal counts mean the two lists no longer
    // describe the same frames.
    if (out.frameMs.size() != out.checksums.size())
        throw std::runtime_error("the recording has " + std::to_string(out.frameMs.size()) + " frame times for "
                                 + std::to_string(out.checksums.size()) + " checksums");
    return out;
}

BattleRecording BattleRecording::load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("no recording at " + file.string());
    return fromJson(json::parse(in));
}

void BattleRecording::save(const std::filesystem::path& file) const
{
    std::filesystem::create_directories(file.parent_path());
    // An indent of 1 puts each array element on its own line, which lets a text comparison show
    // the checksum lines that changed.
    std::ofstream(file) << toJson().dump(1) << "\n";
}

std::optional<size_t> BattleRecording::firstChecksumDifference(const BattleRecording& other) const
{
    // Frames count from 0. If 10 checksums match the first 10 of 12, the answer is 10, the first
    // frame only one side has.
    const size_t common = std::min(checksums.size(), other.checksums.size());
    for (size_t i = 0; i < common; ++i)
        if (checksums[i] != other.checksums[i])
            return i;
    if (checksums.size() != other.checksums.size())
        return common;
    return std::nullopt;
}

std::filesystem::path BattleRecording::fixture(const std::string& name)
{
    return std::filesystem::path(STRELL_SOURCE_DIR) / "tests" / "fixtures" / "battle" / name;
}

} // namespace strelltest
