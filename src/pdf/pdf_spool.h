#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "base/worker_pool.h"

namespace loxera::pdf {

class TPdfWrite;

// Where a stream's data went in the spool file, and whether they were compressed.
struct SpooledData {
    std::int64_t offset = 0;
    std::int64_t size = 0;
    bool compressed = false;
};

// Compresses stream data on worker threads and keeps the results in a temporary file instead of
// memory, until the document is written. The bytes of every stream are those TPdfStream writes
// itself (zlib level 7 from 100 bytes on), whatever the number of threads and the order in which
// the workers finish; only the order inside the spool file differs, and it is never written as
// it is.
class TPdfStreamSpool {
public:
    // Creates the spool file in `folder` (a hidden scratch file named by the process, see
    // base/scratch.h) and starts `threads` workers (at least 1). Throws UserError naming the
    // folder and the reason when the file cannot be created or written.
    TPdfStreamSpool(const std::filesystem::path& folder, int threads);
    // Waits for the workers, then closes and removes the file (member order).
    ~TPdfStreamSpool();
    TPdfStreamSpool(const TPdfStreamSpool&) = delete;
    TPdfStreamSpool& operator=(const TPdfStreamSpool&) = delete;

    // Queues `data` to be compressed (when `compress`) and moved to the file. Waits while the
    // workers are busy with enough data already, so that only a few streams wait in memory.
    std::shared_future<SpooledData> Submit(std::string data, bool compress);

    // Writes the spooled bytes of one stream to `out`, in blocks of 1 MiB.
    void CopyTo(const SpooledData& data, TPdfWrite& out);

private:
    SpooledData Append(const std::string& bytes, bool compressed);

    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // Removes the file when destroyed, after file_ has closed it.
    class RemovedFile {
    public:
        ~RemovedFile();
        std::filesystem::path path;
    };
    RemovedFile path_;
    std::unique_ptr<std::FILE, CloseFile> file_;
    std::mutex file_mutex_;
    std::int64_t end_ = 0;
    // Declared last: destroyed first, so that no worker touches the file after it is closed.
    WorkerPool workers_;
};

}  // namespace loxera::pdf
