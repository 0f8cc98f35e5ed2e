#include "services/https_fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "base/safe_file.h"
#include "services/update_error.h"

namespace loxera::services {

namespace {

// libcurl's global state, set up once for the process and torn down at its end.
void ensure_curl_global() {
    struct CurlGlobal {
        CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
        ~CurlGlobal() { curl_global_cleanup(); }
    };
    static const CurlGlobal global;
}

using CurlEasy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// One transfer's receiving side. The sink may throw; the exception is kept and rethrown after
// libcurl has returned, as it must not cross libcurl's frames.
struct Receiver {
    std::function<void(const char*, std::size_t)> sink;
    std::uint64_t max_bytes = 0;
    std::uint64_t received = 0;
    bool too_large = false;
    std::exception_ptr sink_error;
    const FetchOptions* options = nullptr;
};

std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
    auto& receiver = *static_cast<Receiver*>(user);
    const std::size_t length = size * count;
    if (receiver.received + length > receiver.max_bytes) {
        receiver.too_large = true;
        return 0;
    }
    try {
        receiver.sink(data, length);
    } catch (...) {
        receiver.sink_error = std::current_exception();
        return 0;
    }
    receiver.received += length;
    return length;
}

int on_progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    const auto& receiver = *static_cast<const Receiver*>(user);
    if (receiver.options->progress) {
        receiver.options->progress(now, total);
    }
    return 0;
}

bool is_https_address(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    return url.size() > kScheme.size() &&
           std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

void set_options(CURL* easy, const std::string& url, const FetchOptions& options,
                 Receiver& receiver, char* error_text) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.ca_file.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, options.ca_file.c_str());
    } else {
#ifdef _WIN32
        // OpenSSL has no trusted roots of its own on Windows: the system's certificate store.
        curl_easy_setopt(easy, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connect_timeout_ms);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.total_timeout_ms);
    curl_easy_setopt(
        easy, CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(std::min<std::uint64_t>(receiver.max_bytes, INT64_MAX)));
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &on_data);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &on_progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &receiver);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text);
}

// Fetches `url` into the receiver's sink; throws UpdateError or the sink's own exception.
void transfer(const std::string& url, const FetchOptions& options, Receiver& receiver) {
    if (!is_https_address(url)) {
        throw UpdateError(UpdateFailure::InsecureAddress, "not an https:// address: " + url);
    }
    ensure_curl_global();
    const CurlEasy easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy) {
        throw UpdateError(UpdateFailure::Connection, "cannot start a transfer of " + url);
    }
    receiver.options = &options;
    char error_text[CURL_ERROR_SIZE] = "";
    set_options(easy.get(), url, options, receiver, error_text);
    const CURLcode code = curl_easy_perform(easy.get());
    if (receiver.sink_error) {
        std::rethrow_exception(receiver.sink_error);
    }
    if (code == CURLE_OK) {
        return;
    }
    const std::string detail = url + ": " + (error_text[0] ? error_text : curl_easy_strerror(code));
    if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        throw UpdateError(UpdateFailure::InsecureAddress, detail);
    }
    if (receiver.too_large || code == CURLE_FILESIZE_EXCEEDED) {
        throw UpdateError(UpdateFailure::Connection,
                          url + ": larger than " + std::to_string(receiver.max_bytes) + " bytes");
    }
    long status = 0;
    if (code == CURLE_HTTP_RETURNED_ERROR) {
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    }
    throw UpdateError(UpdateFailure::Connection, detail, status);
}

}  // namespace

std::string fetch_bytes(const std::string& url, const FetchOptions& options,
                        std::uint64_t max_bytes) {
    std::string bytes;
    Receiver receiver;
    receiver.sink = [&bytes](const char* data, std::size_t length) { bytes.append(data, length); };
    receiver.max_bytes = max_bytes;
    transfer(url, options, receiver);
    return bytes;
}

void fetch_file(const std::string& url, const std::filesystem::path& target,
                const FetchOptions& options, std::uint64_t max_bytes) {
    try {
        SafeFile file(target);
        Receiver receiver;
        receiver.sink = [&file](const char* data, std::size_t length) { file.write(data, length); };
        receiver.max_bytes = max_bytes;
        transfer(url, options, receiver);
        file.commit();
    } catch (const FileWriteError& error) {
        throw UpdateError(UpdateFailure::LocalFile, error.what());
    }
}

}  // namespace loxera::services
