/*
 * Reads HTML in one forward pass into a flat list of blocks, each made of runs that share a style
 * and a link target. PageReader has at most one block open: tags open and close it or change the
 * current style, and text is added to its last run or starts a new one. Malformed input raises no
 * error; what was read before it is kept. A reader serves for one page, because Read moves the
 * result out.
 */
#include "windows/shell/help_page.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

#include "engine/core/strings.h"

namespace qv {
namespace {

struct Tag {
    std::string name;  // Lower case.
    bool closing = false;
    std::string_view attributes;
};

struct BlockTag {
    std::string_view name;
    HlpBlockKind kind;
};

constexpr BlockTag kBlockTags[] = {
    {"h1", HlpBlockKind::Title},     {"h2", HlpBlockKind::Heading},   {"h3", HlpBlockKind::Heading},
    {"p", HlpBlockKind::Paragraph},  {"li", HlpBlockKind::Item},      {"nav", HlpBlockKind::Navigation},
    {"tr", HlpBlockKind::Paragraph}, {"dt", HlpBlockKind::Paragraph}, {"dd", HlpBlockKind::Paragraph},
};

// Tags that end the block they are in without starting one.
constexpr std::string_view kBreakingTags[] = {"ul", "ol", "table", "div", "dl", "body"};
// Tags whose content is not text.
constexpr std::string_view kSkippedTags[] = {"style", "script", "head"};

// The no-break space is not among these, so AddText keeps it where ordinary blanks are squeezed.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

const BlockTag* FindBlockTag(std::string_view name) {
    for (const BlockTag& tag : kBlockTags) {
        if (tag.name == name) return &tag;
    }
    return nullptr;
}

// Takes what stands between the angle brackets. "/P" gives the name "p" and closing set; "br/"
// gives "br", because a slash also ends the name.
Tag ReadTag(std::string_view inside) {
    Tag tag;
    tag.closing = inside.starts_with('/');
    if (tag.closing) inside.remove_prefix(1);
    std::size_t end = 0;
    while (end < inside.size() && !IsBlank(inside[end]) && inside[end] != '/') ++end;
    tag.name = StrToLower(inside.substr(0, end));
    tag.attributes = inside.substr(end);
    return tag;
}

// The value of name="value", name='value' or name=value.
std::string AttributeOf(std::string_view attributes, std::string_view name) {
    // Names are sought in the lower-case copy and values cut from the original, so a value keeps
    // its case. Offsets are shared between the two, which needs StrToLower to keep the length.
    const std::string lower = StrToLower(attributes);
    for (std::size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
        // A name counts only at the start or after a blank. With "id" sought in data-id="a"
        // id="b", the first hit follows a hyphen and is passed over, and the second gives "b".
        const bool starts = at == 0 || IsBlank(lower[at - 1]);
        std::size_t next = at + name.size();
        while (next < lower.size() && IsBlank(lower[next])) ++next;
        if (!starts || next >= lower.size() || lower[next] != '=') continue;
        ++next;
        while (next < lower.size() && IsBlank(lower[next])) ++next;
        if (next >= lower.size()) return {};
        const char quote = lower[next];
        if (quote == '"' || quote == '\'') {
            const std::size_t close = attributes.find(quote, next + 1);
            // Without a closing quote the value runs to the end of the attributes.
            return std::string(attributes.substr(next + 1, close == std::string_view::npos ? close : close - next - 1));
        }
        std::size_t end = next;
        while (end < attributes.size() && !IsBlank(attributes[end])) ++end;
        return std::string(attributes.substr(next, end - next));
    }
    return {};
}

// Gives an empty string for a code above 0x10FFFF, the last one that Unicode has.
std::string Utf8Of(uint32_t code) {
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        // For 0xE9 the upper bits give 0xC0 | 0x03 = 0xC3 and the lower six 0x80 | 0x29 = 0xA9.
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

// Of "amp", "#233" or "#xE9"; nothing for a name it does not know.
std::optional<std::string> EntityText(std::string_view name) {
    constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"},
    };
    for (const auto& [entity, text] : kNamed) {
        if (name == entity) return std::string(text);
    }
    if (!name.starts_with('#') || name.size() < 2) return std::nullopt;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // The digits must be used up to the last one: "#xE9" gives 233, while "#12z" and "#x" give
    // nothing. Zero is refused, so no null character gets into the text.
    if (error != std::errc{} || end != digits.data() + digits.size() || code == 0) return std::nullopt;
    return Utf8Of(code);
}

class PageReader {
public:
    HlpPage Read(std::string_view html) {
        std::size_t at = 0;
        while (at < html.size()) {
            // Tested before the plain "<", since a ">" inside a comment would otherwise end it
            // early. A comment that is never closed takes the rest of the page with it.
            if (html.substr(at).starts_with("<!--")) {
                const std::size_t end = html.find("-->", at + 4);
                at = end == std::string_view::npos ? html.size() : end + 3;
            } else if (html[at] == '<') {
                const std::size_t end = html.find('>', at);
                if (end == std::string_view::npos) break;
                at = OnTag(ReadTag(html.substr(at + 1, end - at - 1)), html, end + 1);
            } else if (html[at] == '&') {
                at = OnEntity(html, at);
            } else {
                AddText(html.substr(at, 1));
                ++at;
            }
        }
        // Stores the block that is still open when the page ends without a closing tag.
        EndBlock();
        page_.title = StrSqueezeBlanks(page_.title);
        return std::move(page_);
    }

private:
    // Gives where reading goes on.
    std::size_t OnTag(const Tag& tag, std::string_view html, std::size_t after) {
        if (!tag.closing && IsOneOf(tag.name, kSkippedTags)) {
            // Reading goes on at the closing tag itself, not after it; the loop then reads that as
            // a tag of its own, which adds no text.
            const std::size_t close = StrFindNoCase(html, StrCat("</", tag.name), after);
            return close == std::string_view::npos ? html.size() : close;
        }
        if (tag.name == "title") {
            inTitle_ = !tag.closing;
        } else if (const BlockTag* block = FindBlockTag(tag.name)) {
            // A block tag ends the block before it even when that was never closed, so "<p>a<p>b"
            // gives two paragraphs.
            EndBlock();
            if (!tag.closing) StartBlock(block->kind, AttributeOf(tag.attributes, "id"));
        } else if (IsOneOf(tag.name, kBreakingTags)) {
            EndBlock();
        } else if (tag.name == "a" || tag.name == "kbd" || tag.name == "code") {
            OnInline(tag);
        } else if (tag.name == "br" || tag.name == "td" || tag.name == "th") {
            // A blank keeps neighbouring cells apart. Opening and closing tags each ask for one,
            // but AddText drops the doubles, so cells "a" and "b" read as "a b".
            AddText(" ");
        }
        return after;
    }

    void OnInline(const Tag& tag) {
        // Styles are not stacked: a closing tag goes back to plain text, whichever of the three
        // tags it closes.
        if (tag.closing) {
            style_ = HlpRunStyle::Plain;
            target_.clear();
            return;
        }
        const std::string id = AttributeOf(tag.attributes, "id");
        // An id on an inline tag is lent to its block, so <p><a id="topic-12"> can be found as a
        // topic. The block's own id, or the first one lent, wins.
        if (block_ && block_->id.empty()) block_->id = id;
        if (tag.name == "a") {
            target_ = AttributeOf(tag.attributes, "href");
            style_ = target_.empty() ? HlpRunStyle::Plain : HlpRunStyle::Link;
        } else {
            style_ = tag.name == "kbd" ? HlpRunStyle::Key : HlpRunStyle::Code;
        }
    }

    std::size_t OnEntity(std::string_view html, std::size_t at) {
        const std::size_t end = html.find(';', at);
        // The limit lets a name have up to 8 characters, so a bare "&" is not paired with a
        // semicolon far along the page. What is not recognized is kept as typed: the "&" is added
        // alone and reading goes on right after it.
        if (end != std::string_view::npos && end - at < 10) {
            if (const auto text = EntityText(html.substr(at + 1, end - at - 1))) {
                AddText(*text);
                return end + 1;
            }
        }
        AddText("&");
        return at + 1;
    }

    void AddText(std::string_view text) {
        if (inTitle_) {
            page_.title += text;
            return;
        }
        const bool blank = text.size() == 1 && IsBlank(text[0]);
        // Text outside any block opens a paragraph, but blanks between blocks do not.
        if (!block_) {
            if (blank) return;
            StartBlock(HlpBlockKind::Paragraph, {});
        }
        // Drops a blank at the start of a block and after another blank, even when the earlier one
        // belongs to a run of another style.
        if (blank && (block_->runs.empty() || block_->runs.back().text.ends_with(' '))) return;
        // Text mostly comes a byte at a time, so the last run grows until style or target changes.
        // Comparing targets keeps two adjoining links apart.
        if (block_->runs.empty() || block_->runs.back().style != style_ || block_->runs.back().target != target_) {
            block_->runs.push_back({.style = style_, .target = target_});
        }
        block_->runs.back().text += blank ? std::string_view(" ") : text;
    }

    // Overwrites an open block without storing it, so EndBlock has to be called first.
    void StartBlock(HlpBlockKind kind, std::string id) { block_ = HlpBlock{.kind = kind, .id = std::move(id)}; }

    // Takes off trailing blanks, which may span several runs. A block left with no runs is dropped
    // together with its id, which keeps the rule that no stored block is empty.
    void EndBlock() {
        if (!block_) return;
        std::vector<HlpRun>& runs = block_->runs;
        while (!runs.empty() && StrTrimRight(runs.back().text).empty()) runs.pop_back();
        if (!runs.empty()) runs.back().text = std::string(StrTrimRight(runs.back().text));
        if (!runs.empty()) page_.blocks.push_back(std::move(*block_));
        block_.reset();
    }

    HlpPage page_;
    std::optional<HlpBlock> block_;
    HlpRunStyle style_ = HlpRunStyle::Plain;
    std::string target_;
    bool inTitle_ = false;
};

}  // namespace

HlpPage HlpParsePage(std::string_view html) {
    return PageReader().Read(html);
}

std::string HlpBlockText(const HlpBlock& block) {
    std::string text;
    for (const HlpRun& run : block.runs) text += run.text;
    return text;
}

}  // namespace qv
