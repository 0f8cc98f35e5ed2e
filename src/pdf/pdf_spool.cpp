#include "pdf/pdf_spool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/message_ids.h"
#include "base/os.h"
#include "base/scratch.h"
#include "base/user_error.h"
#include "pdf/pdf_objects.h"
#include "pdf/pdf_write.h"

namespace loxera::pdf {

namespace {

constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

// The spool file's failure, told by the folder the user chose for the atlas.
UserError SpoolError(const std::filesystem::path& folder, int error_number) {
    return UserError(msg::kSpoolFailed,
                     "The atlas's temporary file cannot be written in the folder " +
                         folder.string() + ": " + system_reason(error_number) +
                         ". No atlas was written.",
                     {folder.string()})
        .add_system_reason(error_number);
}

// A new hidden scratch file in `folder` (see base/scratch.h), opened for writing and reading.
std::filesystem::path CreateSpoolFile(const std::filesystem::path& folder, std::FILE*& file) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = folder / os::path_of(scratch_name("spool"));
        file = std::fopen(candidate.string().c_str(), "w+bx");
        if (file != nullptr) {
            return candidate;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    throw SpoolError(folder, errno);
}

bool Seek(std::FILE* file, std::int64_t offset, int origin) {
#ifdef _WIN32
    return _fseeki64(file, offset, origin) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), origin) == 0;
#endif
}

}  // namespace

TPdfStreamSpool::RemovedFile::~RemovedFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

TPdfStreamSpool::TPdfStreamSpool(const std::filesystem::path& folder, int threads)
    : workers_(threads) {
    std::FILE* file = nullptr;
    path_.path = CreateSpoolFile(folder, file);
    file_.reset(file);
}

TPdfStreamSpool::~TPdfStreamSpool() = default;

std::shared_future<SpooledData> TPdfStreamSpool::Submit(std::string data, bool compress) {
    return workers_
        .submit([this, data = std::move(data), compress]() mutable {
            if (!compress) {
                return Append(data, false);
            }
            const std::string compressed = CompressStreamData(data);
            // Released before the wait for the file; the task, and with it this lambda, lives
            // as long as the stream's future. (Assigning an empty string would keep the buffer.)
            std::string().swap(data);
            return Append(compressed, true);
        })
        .share();
}

SpooledData TPdfStreamSpool::Append(const std::string& bytes, bool compressed) {
    const std::lock_guard lock(file_mutex_);
    if (!Seek(file_.get(), 0, SEEK_END) ||
        std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        throw SpoolError(path_.path.parent_path(), errno);
    }
    SpooledData placed{end_, static_cast<std::int64_t>(bytes.size()), compressed};
    end_ += placed.size;
    return placed;
}

void TPdfStreamSpool::CopyTo(const SpooledData& data, TPdfWrite& out) {
    std::vector<char> block(std::min<std::size_t>(kCopyBlock, static_cast<std::size_t>(data.size)));
    std::int64_t done = 0;
    while (done < data.size) {
        const auto count =
            static_cast<std::size_t>(std::min<std::int64_t>(data.size - done, kCopyBlock));
        {
            const std::lock_guard lock(file_mutex_);
            if (!Seek(file_.get(), data.offset + done, SEEK_SET) ||
                std::fread(block.data(), 1, count, file_.get()) != count) {
                throw std::runtime_error("cannot read the temporary file " + path_.path.string());
            }
        }
        out.Add(block.data(), count);
        done += static_cast<std::int64_t>(count);
    }
}

}  // namespace loxera::pdf
