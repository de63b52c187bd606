// The skeleton file: a PNG atlas whose private chunk "skEl" holds the armatures as JSON
// (docs/skeleton-format.md). Everything read is checked; nothing in the file is trusted for an
// allocation before the bytes are there.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/skeleton/SkeletonData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class SkeletonFile {
public:
    static constexpr const char* CHUNK = "skEl";
    static constexpr uint8_t VERSION = 1;
    static constexpr uint8_t ENCODING_JSON = 0;
    static constexpr uint8_t ENCODING_ZLIB = 1;

    static constexpr size_t MAX_JSON_BYTES = 8u << 20;
    static constexpr int MAX_DEPTH = 16;
    static constexpr size_t MAX_NAME_BYTES = 128;
    static constexpr size_t MAX_REGIONS = 4096;
    static constexpr size_t MAX_ARMATURES = 64;
    static constexpr size_t MAX_BONES = 1024;
    static constexpr size_t MAX_SLOTS = 1024;
    static constexpr size_t MAX_DISPLAYS = 64;
    static constexpr size_t MAX_ANIMATIONS = 512;
    static constexpr size_t MAX_KEYS = 1u << 20; // over the whole file
    static constexpr float MAX_DURATION = 3600;
    static constexpr int MAX_PLAY_TIMES = 1000000;
    static constexpr float MAX_COORDINATE = 1e6f;
    static constexpr float MAX_SCALE = 1e4f;

    struct Contents {
        Bitmap atlas;
        SkeletonData data;
    };

    // Reads a whole file; fails with SkeletonFormatError.
    static Contents read(const std::vector<uint8_t>& bytes);
    // The JSON text of a chunk body (version, encoding and payload).
    static std::string chunkText(const std::vector<uint8_t>& body);
    // Parses and checks the JSON against an atlas of the given size.
    static SkeletonData parse(std::string_view json, int atlasWidth, int atlasHeight);

    // A file of the atlas and the data, the JSON compressed unless told otherwise.
    static std::vector<uint8_t> write(const Bitmap& atlas, const SkeletonData& data, bool compress = true);
    static std::string toJson(const SkeletonData& data);
};

} // namespace plat
