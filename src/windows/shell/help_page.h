// A help page, read from the little HTML that our help folder is written in: headings, paragraphs, list items, a
// navigation line, and within them links, keys and code. Other tags are passed over, their text kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class HlpBlockKind { Title, Heading, Paragraph, Item, Navigation };
enum class HlpRunStyle { Plain, Key, Code, Link };

struct HlpRun {
    std::string text;  // As the page has it, in UTF-8, with its blanks squeezed.
    HlpRunStyle style = HlpRunStyle::Plain;
    std::string target;  // Of a link: "page.html", "page.html#topic-12" or "#topic-12".
};

struct HlpBlock {
    HlpBlockKind kind = HlpBlockKind::Paragraph;
    std::string id;  // The element's id="...", such as "topic-2007".
    std::vector<HlpRun> runs;
};

struct HlpPage {
    std::string title;
    std::vector<HlpBlock> blocks;  // None is empty.
};

HlpPage HlpParsePage(std::string_view html);
// The text of a block, its runs joined.
std::string HlpBlockText(const HlpBlock& block);

}  // namespace qv
