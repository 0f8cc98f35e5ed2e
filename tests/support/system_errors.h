#pragma once

#include <cerrno>

namespace loxera::test {

// The reason a file cannot be written where a folder of its name stands: Linux says the name is
// a folder, Windows that access is denied.
#ifdef _WIN32
inline constexpr int kFolderInTheWay = EACCES;
#else
inline constexpr int kFolderInTheWay = EISDIR;
#endif

}  // namespace loxera::test
