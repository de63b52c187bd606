// Whole files as bytes: read at once, and written so that a failure or a crash never leaves a
// torn file behind (a temporary file beside the target, renamed over it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace plat {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileBytes {
public:
    // Fails with FileError naming the file and the fault.
    static std::vector<uint8_t> read(const std::filesystem::path& file);
    // Creates the folders on the way; fails with FileError, leaving the old file (or none).
    static void write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
};

} // namespace plat
