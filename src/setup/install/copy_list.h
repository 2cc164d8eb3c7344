// The files that setup is to copy, what they cost on each drive, and their copying.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/install/inf.h"

namespace qv {

struct StpCopyItem {
    std::string source;
    std::string target;
};

// Bytes by drive: A is 1, Z 26; 0 is a network path.
using StpDriveBytes = std::array<int64_t, 27>;

int StpDriveNumber(std::string_view path);

class StpCopyList {
public:
    void ResetCopyList() { items_.clear(); }
    // Each file of the section, from the source directory to the same path below the destination. False when a file
    // that must be there is missing; that has been reported.
    [[nodiscard]] bool FAddSectionFilesToCopyList(const StpInf& inf, std::string_view section,
                                                  std::string_view sourceDir, std::string_view destDir);
    [[nodiscard]] bool FAddSectionKeyFileToCopyList(const StpInf& inf, std::string_view section, std::string_view key,
                                                    std::string_view sourceDir, std::string_view destDir);

    const std::vector<StpCopyItem>& Items() const { return items_; }
    // The sizes of the sources, by the drive of their targets. A source that cannot be read counts nothing here and
    // fails the copy.
    StpDriveBytes Cost() const;

    enum class CopyResult { Copied = 0, Failed = 1, Stopped = 48 };
    // Makes the directories that the targets need. `progress(done, total)` is told before each file; false stops.
    CopyResult GrcCopyFilesInCopyList(const std::function<bool(std::size_t, std::size_t)>& progress) const;

private:
    [[nodiscard]] bool Add(const StpInfEntry& entry, std::string_view sourceDir, std::string_view destDir);

    std::vector<StpCopyItem> items_;
};

// Makes the directory and those above it that are missing. Reports nothing.
[[nodiscard]] bool StpMakeDirectories(std::string_view directory);

}  // namespace qv
