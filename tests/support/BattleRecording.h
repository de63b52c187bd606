// A battle as it was played, kept as a test fixture: the seed and the stage, the time each frame
// was given, the pointer events by the frame they came before, the field's checksum after each
// frame and the packets the stand-in received while it ran. Played again with the same frames and
// inputs, the same battle must give the same checksums and the same packets.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace strelltest {

struct BattleRecording {
    struct Input {
        // Handed to the engine before this frame.
        size_t frame = 0;
        // "down", "move" or "up".
        std::string type;
        double x = 0;
        double y = 0;
        bool operator==(const Input&) const = default;
    };
    struct Packet {
        int32_t type = 0;
        std::vector<int32_t> ints;
        bool operator==(const Packet&) const = default;
    };

    uint64_t seed = 0;
    int32_t zoneId = 0;
    int32_t campaign = 0;
    // The player's robos hold from the first frame.
    bool playerImmortal = false;
    std::vector<uint32_t> frameMs;
    std::vector<Input> inputs;
    std::vector<uint64_t> checksums;
    std::vector<Packet> packets;

    nlohmann::json toJson() const;
    static BattleRecording fromJson(const nlohmann::json& json);
    static BattleRecording load(const std::filesystem::path& file);
    void save(const std::filesystem::path& file) const;

    // The first frame whose checksum differs from the other's (a missing frame counts); none when
    // both are the same throughout.
    std::optional<size_t> firstChecksumDifference(const BattleRecording& other) const;
    // The fixture folder's file of that name.
    static std::filesystem::path fixture(const std::string& name);
};

} // namespace strelltest
