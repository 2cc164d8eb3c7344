// Pages, page breaks, and the header and footer bands.
#include <algorithm>

#include "engine/core/variables.h"
#include "engine/report/engine.h"

namespace qv {
namespace {

// Moves the document from page to page: checks the room left, sends the written page to the
// output, and resets the write position for the next one. The room checks and RptNewPageIf go
// through RptNewPage, which flushes first and then counts the page. A block that is open across
// the break is split, its written part staying on the old page. The bands are laid out here too,
// by the same text writer as the body, while the page is still empty.
constexpr int32_t kBlockRoom = 720;
constexpr int32_t kLineRoom = 480;

// What the open block holds goes onto the page; the block continues empty on the next one.
RptBlock TakeWrittenPart(RptBlock& open) {
    // The contents are swapped out before the copy, so the copy takes just the block's format, and
    // the open block keeps that format with nothing in it.
    std::vector<RptRun> runs;
    std::vector<std::vector<std::string>> rows;
    std::optional<WmfPicture> picture;
    runs.swap(open.runs);
    rows.swap(open.rows);
    picture.swap(open.picture);
    RptBlock part = open;
    part.openIn = nullptr;
    part.runs = std::move(runs);
    part.rows = std::move(rows);
    part.picture = std::move(picture);
    return part;
}

[[nodiscard]] bool EnsureRoom(RptDocument& document, int32_t room, bool* newPage) {
    if (newPage) *newPage = false;
    // The room must be exceeded, not just met: with 720 asked and exactly 720 left a new page
    // starts, with 721 the block stays.
    if (document.Layout().text.bottom - document.y > room) return true;
    if (newPage) *newPage = true;
    return RptNewPage(document);
}

// The band is a framed paragraph whose runs keep their %VAR%: each back end expands them on every page.
std::optional<RptBlock> BuildBand(RptDocument& document, std::string_view definition, const RptRect& band) {
    const int32_t centre = (band.left + band.right) >> 1;
    RptBlock block;
    RptInitParagraph(document, block);
    RptSetBlockFrame(document, block, kRptFrameAll);
    const int32_t right = band.right - block.insets.right + (document.IsText() ? kRptTextCharWidth : -20);
    RptSetTabs(block, {{centre, RptTabKind::Centered}, {right, RptTabKind::Right}});
    RptLayoutBlock(document, block);
    // The text writer works on document.openBlock, so the local block stands in for it during the
    // call. The previous pointer must be back before this function returns, or the document would
    // point at a dead local.
    RptBlock* const previous = document.openBlock;
    document.openBlock = &block;
    // The footer's lines are counted from the text top, where no page break can come.
    document.y = std::min(band.top, document.Layout().text.top) + block.insets.top;
    const bool written = RptWriteText(document, RptExpandBandEscapes(definition), {RptStyle::Bold, RptStyle::Template});
    document.openBlock = previous;
    // The position and the empty mark are reset even when the write failed, so the band's text
    // takes no room from the body.
    document.y = document.Layout().text.top;
    document.pageEmpty = true;
    if (!written) return std::nullopt;
    block.openIn = nullptr;
    return block;
}

}  // namespace

// On an empty page the flush outputs nothing and pageBegun stays set, so a second call in a row
// neither outputs a blank page nor counts one. A block still open resumes below its top inset.
bool RptNewPage(RptDocument& document) {
    if (document.aborted || !RptFlushPage(document)) return false;
    document.pageEmpty = true;
    document.column = 0;
    document.y = document.Layout().text.top;
    if (document.openBlock) document.y += document.openBlock->insets.top;
    if (!document.pageBegun) {
        document.pageBegun = true;
        ++document.pagesBegun;
        VarSet("PAGE", document.PageNumber());
    }
    return true;
}

bool RptNewPageIf(RptDocument& document, bool flag) {
    if (!flag) return true;
    if (!RptNewPage(document)) return false;
    document.sectionStart = true;
    ++document.sectionsBegun;
    return true;
}

bool RptEnsureBlockRoom(RptDocument& document) {
    return EnsureRoom(document, kBlockRoom, nullptr);
}

bool RptEnsureLineRoom(RptDocument& document, bool* newPage) {
    return EnsureRoom(document, kLineRoom, newPage);
}

bool RptFlushPage(RptDocument& document) {
    if (document.pageEmpty || document.aborted) return !document.aborted;
    // The open block's lines must join the page's blocks before the output, or they would be
    // missing from this page.
    if (document.openBlock) document.blocks.push_back(TakeWrittenPart(*document.openBlock));
    const bool output = RptOutputPage(document);
    RptPageClear(document);
    if (!output) {
        if (document.openBlock) document.openBlock->openIn = nullptr;
        document.openBlock = nullptr;
        return false;
    }
    document.pageEmpty = true;
    document.pageBegun = false;
    return !document.aborted;
}

void RptPageClear(RptDocument& document) {
    document.blocks.clear();
}

// An empty definition gives no band: there is nothing to frame.
void RptSetPageHeader(RptDocument& document, std::string_view definition) {
    // An empty page is required because BuildBand puts the write position back to the text top,
    // which would overprint a page already begun.
    if (!document.settings.withHeader || !document.pageEmpty || definition.empty()) return;
    document.headerBand = BuildBand(document, definition, document.Layout().header);
}

void RptSetPageFooter(RptDocument& document, std::string_view definition) {
    if (!document.settings.withFooter || !document.pageEmpty || definition.empty()) return;
    document.footerBand = BuildBand(document, definition, document.Layout().footer);
}

// The text \tTitle\l becomes a tab, Title and a line break. Any other backslash is copied as it
// stands, one at the very end included, so a doubled backslash before t gives one backslash and a
// tab.
std::string RptExpandBandEscapes(std::string_view definition) {
    std::string expanded;
    for (std::size_t at = 0; at < definition.size(); ++at) {
        const char next = at + 1 < definition.size() ? definition[at + 1] : '\0';
        if (definition[at] == '\\' && (next == 't' || next == 'T')) {
            expanded += '\t';
            ++at;
        } else if (definition[at] == '\\' && (next == 'l' || next == 'L')) {
            expanded += '\n';
            ++at;
        } else {
            expanded += definition[at];
        }
    }
    return expanded;
}

}  // namespace qv
