#include "support/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace loxera::test {

FileLock::FileLock(const std::filesystem::path& path)
    : descriptor_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (descriptor_ < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    }
    while (flock(descriptor_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            close(descriptor_);
            throw std::system_error(error, std::generic_category(), "cannot lock " + path.string());
        }
    }
}

FileLock::~FileLock() {
    close(descriptor_);  // releases the lock
}

}  // namespace loxera::test
