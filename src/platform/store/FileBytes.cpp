#include "platform/store/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace plat {

namespace {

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

std::vector<uint8_t> FileBytes::read(const std::filesystem::path& file)
{
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        fail("cannot open", file, errno);
    std::vector<uint8_t> bytes;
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
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

void FileBytes::write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            fail("cannot create the folder of", file, error.value());
    }
    std::filesystem::path temp = file;
    temp += ".part";
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        fail("cannot create", temp, errno);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int saved = errno;
            ::unlink(temp.c_str());
            fail("cannot write", temp, saved);
        }
        written += size_t(n);
    }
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

} // namespace plat
