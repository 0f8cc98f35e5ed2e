#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace loxera::services {

// How a fetch may go. Only https:// addresses are fetched, and a redirect may lead only to
// another https:// address; the server's certificate is always checked.
struct FetchOptions {
    // A PEM bundle of trusted certificate authorities in place of the system's trust store;
    // empty for the system's.
    std::string ca_file;
    long connect_timeout_ms = 15'000;
    long total_timeout_ms = 600'000;
    // Called as bytes arrive: received so far, expected in all (0 while unknown).
    std::function<void(long long received, long long total)> progress;
};

// The whole body at `url`, at most `max_bytes` long. Throws UpdateError: InsecureAddress for an
// address or redirect that is not https://, Connection for every other failure (with the HTTP
// status when the server answered with an error).
std::string fetch_bytes(const std::string& url, const FetchOptions& options,
                        std::uint64_t max_bytes);

// The same, written to `target`: the bytes go to a temporary file beside it, which is renamed to
// `target` only when the transfer is complete, so a failed transfer never leaves a file under that
// name (nor replaces one there). Throws UpdateError as fetch_bytes, LocalFile when the file cannot
// be written.
void fetch_file(const std::string& url, const std::filesystem::path& target,
                const FetchOptions& options, std::uint64_t max_bytes);

}  // namespace loxera::services
