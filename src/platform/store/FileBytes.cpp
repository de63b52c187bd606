/*
 * Reads files whole under a size limit and replaces them by way of a temporary file. write() fills
 * a new file beside the target and renames it over the target only after every byte was written
 * and the close succeeded, so a failure before that leaves the old contents. The temporary's name
 * carries the process id, which removeStaleTemporaries() later uses to tell an abandoned file from
 * one still in use.
 */
#include "platform/store/FileBytes.h"

#include "platform/store/PrivateDirectory.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr const char* TEMP_MARK = ".tmp.";

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& file, int error)
{
    throw FileError(what + " " + file.string() + ": " + std::strerror(error));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) { }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor over, so the destructor does not close it a second time; the number
    // could by then belong to another file.
    int release()
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace

std::vector<uint8_t> FileBytes::read(const std::filesystem::path& file, size_t maxBytes)
{
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        fail("cannot open", file, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        fail("cannot read", file, errno);
    if (st.st_size < 0 || uintmax_t(st.st_size) > maxBytes)
        throw FileTooLarge("refused " + file.string() + ": " + std::to_string(st.st_size) + " bytes, more than "
                           + std::to_string(maxBytes));
    std::vector<uint8_t> bytes;
    // One allocation of the size found; a file that grows meanwhile still stops at the maximum.
    bytes.reserve(size_t(st.st_size));
    uint8_t buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot read", file, errno);
        }
        if (n == 0)
            return bytes;
        // bytes.size() never exceeds maxBytes here, so the subtraction cannot wrap. With a limit
        // of 100 and 90 bytes held, a read of 11 is refused.
        if (size_t(n) > maxBytes - bytes.size())
            throw FileTooLarge("refused " + file.string() + ": it grew past " + std::to_string(maxBytes) + " bytes");
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

void FileBytes::write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    if (file.has_parent_path() && !PrivateDirectory::ensure(file.parent_path()))
        fail("cannot create the folder of", file, errno);
    const std::filesystem::path temp = temporaryBeside(file);
    // O_EXCL fails on a name that exists instead of writing into another writer's file.
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        fail("cannot create", temp, errno);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // errno is saved first because unlink may change it. A write of zero bytes sets no
            // errno, so it is reported as EIO.
            const int saved = n == 0 ? EIO : errno;
            ::unlink(temp.c_str());
            fail("cannot write", temp, saved);
        }
        written += size_t(n);
    }
    // Closed by hand because close can report a write error that the destructor would swallow.
    if (::close(fd.release()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        fail("cannot write", temp, saved);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        fail("cannot replace", file, saved);
    }
}

std::filesystem::path FileBytes::temporaryBeside(const std::filesystem::path& file)
{
    static std::atomic<uint64_t> counter{0};
    std::filesystem::path temp = file;
    // In process 812 the third name made, if for save.dat, is save.dat.tmp.812.3.
    temp += TEMP_MARK + std::to_string(::getpid()) + "." + std::to_string(++counter);
    return temp;
}

void FileBytes::removeStaleTemporaries(const std::filesystem::path& file, bool ownToo)
{
    const std::string prefix = file.filename().string() + TEMP_MARK;
    std::error_code error;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0)
            continue;
        const std::string rest = name.substr(prefix.size());
        const size_t dot = rest.find('.');
        // What follows the mark must be digits, a dot, then only digits or dots: 812.3 passes, .3
        // and 812.bak do not.
        if (dot == 0 || dot == std::string::npos || rest.find_first_not_of("0123456789.") != std::string::npos)
            continue;
        const long pid = std::stol(rest.substr(0, dot));
        // A writer that still runs may be about to rename its file into place.
        const bool own = pid == long(::getpid());
        // Signal 0 only tests whether the process exists. ESRCH alone proves it gone; another
        // error, such as EPERM for another user's process, keeps the file.
        if (!(own && ownToo) && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH))
            continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

} // namespace plat
