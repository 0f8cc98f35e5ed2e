#include <io.h>
#include <windows.h>

#include <system_error>

#include "support/file_lock.h"

namespace loxera::test {

FileLock::FileLock(const std::filesystem::path& path) : descriptor_(-1) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "cannot open " + path.string());
    }
    OVERLAPPED whole{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) == 0) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        throw std::system_error(static_cast<int>(error), std::system_category(),
                                "cannot lock " + path.string());
    }
    // The C runtime's descriptor owns the handle from here on.
    descriptor_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
}

FileLock::~FileLock() {
    _close(descriptor_);  // closes the handle, which releases the lock
}

}  // namespace loxera::test
