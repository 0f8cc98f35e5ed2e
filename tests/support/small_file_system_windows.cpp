#include <stdexcept>

#include "support/small_file_system.h"

namespace loxera::test {

// Windows offers no small private file system to a test without administrator rights: the tests
// that need a full or read-only disk are skipped there and say so.
SmallFileSystem::SmallFileSystem(std::size_t) : reason_("no small file system can be mounted on Windows") {}

SmallFileSystem::~SmallFileSystem() = default;

void SmallFileSystem::fill() {
    throw std::logic_error("SmallFileSystem::fill without a file system");
}

void SmallFileSystem::make_read_only() {
    throw std::logic_error("SmallFileSystem::make_read_only without a file system");
}

}  // namespace loxera::test
