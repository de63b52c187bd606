// The data folder held by one running client: an exclusive lock on a file in it, kept while the
// object lives and released by the system when the process ends, however it ends. A second
// client on the same folder would overwrite the first one's stores under it.
#pragma once

#include <filesystem>
#include <memory>

namespace plat {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "client.lock";

    // Null when another process holds the folder. Makes the folder (0700) when it is missing;
    // throws FileError when the folder or the lock file cannot be made.
    static std::unique_ptr<DataFolderLock> acquire(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) { }
    int fd_;
};

} // namespace plat
