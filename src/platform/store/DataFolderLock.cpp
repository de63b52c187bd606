/*
 * Takes the lock without waiting: it makes the folder, opens the lock file and tries flock,
 * repeating only when a signal interrupts it. The object then owns the descriptor, and closing it
 * in the destructor gives the lock up while the file stays.
 */
#include "platform/store/DataFolderLock.h"

#include "platform/store/FileBytes.h"
#include "platform/store/PrivateDirectory.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::filesystem::path& folder)
{
    if (!PrivateDirectory::ensure(folder))
        throw FileError("cannot create " + folder.string() + ": " + std::strerror(errno));
    const std::filesystem::path file = folder / FILE_NAME;
    // O_CLOEXEC keeps a program started by this one from inheriting the descriptor, and with it
    // the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw FileError("cannot open " + file.string() + ": " + std::strerror(errno));
    // flock belongs to the open file, so even a second lock in this process is refused.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const int saved = errno;
        ::close(fd);
        if (saved == EWOULDBLOCK)
            return nullptr;
        throw FileError("cannot lock " + file.string() + ": " + std::strerror(saved));
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

} // namespace plat
