// Whole files as bytes: read at once, and written so that a failure or a crash never leaves a
// torn file behind (a temporary file of a name no other writer uses, renamed over the target).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <vector>

namespace plat {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file larger than its reader takes; refused before its bytes are read.
class FileTooLarge : public FileError {
public:
    using FileError::FileError;
};

class FileBytes {
public:
    // Fails with FileError naming the file and the fault, with FileTooLarge for a file over
    // maxBytes (found from its size, so nothing of it is read).
    static std::vector<uint8_t> read(const std::filesystem::path& file,
                                     size_t maxBytes = std::numeric_limits<size_t>::max());
    // Creates the missing folders on the way, private to this user (0700), and the file 0600;
    // fails with FileError, leaving the old file (or none).
    static void write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

    // A name beside the file for its next version: unique to this process and this write, so
    // writers in two processes never take or remove each other's temporary file.
    static std::filesystem::path temporaryBeside(const std::filesystem::path& file);
    // Removes the temporary files beside the file that writers no longer running left, and with
    // ownToo those of this process (when no write of it can be under way).
    static void removeStaleTemporaries(const std::filesystem::path& file, bool ownToo = false);
};

} // namespace plat
