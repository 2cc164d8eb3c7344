// Getting a text of unknown length from the system.
#pragma once

#include <windows.h>

#include <string>

namespace qv {

// fetch(buffer, size) returns the length of what it wrote, or at least size - 1 when the buffer was too small.
template <typename Fetch>
std::string WinFetchText(Fetch fetch) {
    for (std::string text(MAX_PATH, '\0');; text.resize(4 * text.size())) {
        const std::size_t length = fetch(text.data(), static_cast<DWORD>(text.size()));
        if (length + 1 < text.size()) return text.substr(0, length);
    }
}

// Empty when it is not set.
inline std::string WinEnvironmentVariable(const char* name) {
    return WinFetchText([name](char* buffer, DWORD size) { return GetEnvironmentVariableA(name, buffer, size); });
}

}  // namespace qv
