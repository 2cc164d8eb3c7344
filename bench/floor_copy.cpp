// The floor under the benchmarks of a whole process: the least a program can do that reads a model file and writes its
// script. It reads the model and a script already written, and writes the script's bytes again:
//
//     floor_copy BENCH.PDM BENCH.SQL FLOOR.SQL
#include <windows.h>

#include <string>

namespace {

bool ReadWhole(const char* path, std::string& bytes) {
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool done = GetFileSizeEx(file, &size);
    if (done) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        done = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
    }
    CloseHandle(file);
    return done;
}

bool WriteWhole(const char* path, const std::string& bytes) {
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool done =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    return CloseHandle(file) && done;
}

}  // namespace

int main(int count, char** arguments) {
    std::string model;
    std::string script;
    if (count != 4 || !ReadWhole(arguments[1], model) || !ReadWhole(arguments[2], script)) return 1;
    return WriteWhole(arguments[3], script) ? 0 : 1;
}
