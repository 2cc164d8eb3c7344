// Text (ASCII) output: each page is drawn into a grid of characters, ten to the inch and six lines to the inch, with
// frames of box-drawing characters, and written as lines ended by CR LF and a line holding a form feed. The file is in
// code page 437 throughout, because its frame characters are 437's whatever the machine's own OEM page is.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/engine.h"

namespace qv {

std::unique_ptr<RptBackEnd> PtxMakeOutput();

char PtxToCodePage437(char ansi);

// One page. Frames merge where they meet: a cell keeps the directions its lines leave in, so crossing lines become
// junctions and crosses.
class PtxGrid {
public:
    PtxGrid(int32_t columns, int32_t rows, RptBorderStyle style);

    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    char At(int32_t x, int32_t y) const;

    // From column x, or ending before it (right) or centred on it. Cut at the grid's edge.
    void PutText(int32_t x, int32_t y, std::string_view text, RptTabKind placement = RptTabKind::Left);
    // Lines of the block frame's sides; all four make a closed box.
    void Frame(RptFrame sides, int32_t x, int32_t y, int32_t columns, int32_t rows);

    // The rows without trailing blanks, each ended by CR LF, and a form-feed line.
    std::string Lines() const;

private:
    enum Direction : uint8_t { kRight = 1, kLeft = 2, kDown = 4, kUp = 8 };

    void Merge(int32_t x, int32_t y, uint8_t directions);
    void HorizontalLine(int32_t x, int32_t y, int32_t length, uint8_t ends);
    void VerticalLine(int32_t x, int32_t y, int32_t length, uint8_t ends);
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }

    int32_t columns_;
    int32_t rows_;
    std::vector<char> cells_;
    std::vector<uint8_t> borders_;  // Directions; a cell with any is drawn from the border table.
    std::array<char, 16> borderChars_{};
};

}  // namespace qv
