#include "platform/store/file/FileStoreBackend.h"

#include "platform/store/FileBytes.h"
#include "platform/store/PrivateDirectory.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool syncDirectory(const fs::path& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void logFault(const std::string& what, const fs::path& path)
{
    std::cerr << "store: " << what << " " << path.filename().string() << ": " << std::strerror(errno) << "\n";
}

} // namespace

FileStoreBackend::FileStoreBackend(fs::path directory)
    : directory_(std::move(directory))
{
}

bool FileStoreBackend::ensureDirectory()
{
    std::error_code error;
    if (fs::is_directory(directory_, error))
        return true;
    return PrivateDirectory::ensure(directory_);
}

bool FileStoreBackend::injected(const std::string& name, StoreFaults::Step step, StoreFaults::Mode mode) const
{
    const auto& plan = faults_.save;
    return plan && plan->step == step && plan->mode == mode && (plan->store.empty() || plan->store == name);
}

bool FileStoreBackend::readFile(const fs::path& path, std::optional<std::vector<uint8_t>>& into) const
{
    into.reset();
    try {
        into = FileBytes::read(path, MAX_FILE_BYTES);
    } catch (const FileTooLarge& error) {
        // Read as no store at all: the file fails its check and goes aside like any damaged one,
        // and nothing of it is held in memory.
        std::cerr << "store: " << error.what() << "\n";
        into = std::vector<uint8_t>{};
    } catch (const FileError& error) {
        std::error_code ignored;
        if (!fs::exists(path, ignored) && !fs::is_symlink(path, ignored))
            return true;
        std::cerr << "store: " << error.what() << "\n";
        return false;
    }
    return true;
}

StoreBackend::Loaded FileStoreBackend::load(const std::string& name)
{
    if (faults_.failOpen.count(name) || !ensureDirectory())
        return {LoadStatus::Failed, {}, {}};
    const fs::path path = fileOf(name);
    // A temporary file is what a crash left of an unfinished save; the real files are intact.
    // One client runs per data folder and this one saves on this thread only, so none is in use.
    FileBytes::removeStaleTemporaries(path, true);
    std::error_code ignored;
    fs::remove(fs::path(path.string() + ".tmp"), ignored);
    Loaded loaded{LoadStatus::Ok, {}, {}};
    if (!readFile(path, loaded.current))
        return {LoadStatus::Failed, {}, {}};
    // The previous generation only stands in for the current one; unreadable, it is left out.
    if (!readFile(previousOf(name), loaded.previous))
        loaded.previous.reset();
    if (!loaded.current && !loaded.previous)
        loaded.status = LoadStatus::Missing;
    return loaded;
}

bool FileStoreBackend::writeCopy(const fs::path& target, const std::vector<uint8_t>& bytes) const
{
    const fs::path temp = FileBytes::temporaryBeside(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    const bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

bool FileStoreBackend::save(const std::string& name, const std::vector<uint8_t>& bytes)
{
    using Step = StoreFaults::Step;
    using Mode = StoreFaults::Mode;
    if (!ensureDirectory())
        return false;
    const fs::path path = fileOf(name);
    const fs::path temp = FileBytes::temporaryBeside(path);
    auto giveUp = [&](const char* what) {
        logFault(what, path);
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    };

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return giveUp("cannot create the temporary file for");
    ::fchmod(fd, 0600);
    if (injected(name, Step::WriteTemp, Mode::Crash)) {
        writeAll(fd, bytes.data(), bytes.size() / 2);
        ::close(fd);
        throw SimulatedCrash();
    }
    if (injected(name, Step::WriteTemp, Mode::Fail) || !writeAll(fd, bytes.data(), bytes.size())) {
        ::close(fd);
        errno = EIO;
        return giveUp("cannot write");
    }
    if (injected(name, Step::SyncTemp, Mode::Crash)) {
        ::close(fd);
        throw SimulatedCrash();
    }
    if (injected(name, Step::SyncTemp, Mode::Fail) || ::fsync(fd) != 0) {
        ::close(fd);
        errno = EIO;
        return giveUp("cannot sync");
    }
    if (::close(fd) != 0)
        return giveUp("cannot close");
    // The file being replaced becomes the previous generation; a store saved for the first time
    // gets a second copy instead, so no store ever rests on one file. Between this rename and
    // the next the current file is missing, and a load then reads the previous one.
    if (::rename(path.c_str(), previousOf(name).c_str()) != 0) {
        if (errno != ENOENT)
            logFault("cannot keep the previous generation of", path);
        else if (!writeCopy(previousOf(name), bytes))
            logFault("cannot write the second copy of", path);
    }
    if (injected(name, Step::Rename, Mode::Crash))
        throw SimulatedCrash();
    if (injected(name, Step::Rename, Mode::Fail) || ::rename(temp.c_str(), path.c_str()) != 0) {
        errno = errno ? errno : EIO;
        return giveUp("cannot replace");
    }
    if (injected(name, Step::SyncDirectory, Mode::Crash))
        throw SimulatedCrash();
    // The new file is in place; a failed directory sync only weakens its durability.
    if (injected(name, Step::SyncDirectory, Mode::Fail) || !syncDirectory(directory_))
        logFault("cannot sync the directory of", path);
    return true;
}

bool FileStoreBackend::erase(const std::string& name)
{
    for (const fs::path& path : {fileOf(name), previousOf(name)}) {
        if (faults_.failErase || (::unlink(path.c_str()) != 0 && errno != ENOENT)) {
            logFault("cannot erase", path);
            return false;
        }
    }
    syncDirectory(directory_);
    return true;
}

void FileStoreBackend::keepAside(const std::string& name, Generation generation)
{
    const fs::path path = generation == Generation::Current ? fileOf(name) : previousOf(name);
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    // Two files kept aside within one millisecond still keep both.
    fs::path aside = path.string() + ".broken-" + std::to_string(stamp);
    std::error_code ignored;
    for (int n = 1; fs::exists(aside, ignored); ++n)
        aside = path.string() + ".broken-" + std::to_string(stamp) + "." + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) == 0)
        std::cerr << "store: kept the unreadable " << path.filename().string() << " as " << aside.filename().string() << "\n";
    else if (errno != ENOENT)
        logFault("cannot keep aside", path);
}

} // namespace plat
