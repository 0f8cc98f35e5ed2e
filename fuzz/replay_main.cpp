// Replays fuzzer inputs without libFuzzer: every file named, and every file in every folder named,
// goes once through the target's LLVMFuzzerTestOneInput. A crash or a trap fails the run; the last
// file announced on standard error is the one that did it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& file) {
    std::cerr << "replaying " << file.string() << '\n';
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        throw std::runtime_error("cannot read " + file.string());
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        std::set<std::filesystem::path> files;
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                files.insert(entry.path());
            }
        } else {
            files.insert(path);
        }
        for (const auto& file : files) {
            replay(file);
            ++count;
        }
    }
    if (count == 0) {
        std::cerr << "no inputs to replay\n";
        return 1;
    }
    std::cerr << count << " inputs replayed\n";
    return 0;
}
