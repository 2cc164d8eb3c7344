/*
 * Writes new menu items into the source text of a menu while keeping the lines already there.
 * AgnRebuildMenuScript walks the items in tree order, starts from AgnNewMenuScript when there is
 * no text, and hands each item the registry does not know to a Script. Script indexes the lines
 * once; Merge then inserts an item's declarations, member lines, create and destroy entries and
 * own blocks, and updates the index so that the next item can be placed against them. A container
 * has to be merged before its items, and siblings in their order.
 */
#include "engine/appgen/menu_merge.h"

#include <list>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/strings.h"
#include "engine/devtool/library.h"

namespace qv {
namespace {

constexpr std::string_view kPlainAncestor = "menu";
constexpr std::string_view kArrayStart = "this.Item[]={";
// Adds one item after those the array already holds, for create events that call the ancestor's;
// kArrayStart sets the whole list.
constexpr std::string_view kInheritedArray = "this.Item[UpperBound(this.item)+1]=this.";

using Lines = std::list<std::string>;
using Line = Lines::iterator;

// A run of lines from its first to its last, both included.
struct Block {
    Line begin;
    Line end;
};

// The word after `marker` at the start of the line, up to a blank or the end.
std::string_view WordAfter(std::string_view line, std::string_view marker) {
    if (!line.starts_with(marker)) return {};
    line.remove_prefix(marker.size());
    return line.substr(0, std::min(line.find(' '), line.size()));
}

std::string_view WordAfterAnywhere(std::string_view line, std::string_view marker) {
    const std::size_t at = line.find(marker);
    if (at == std::string_view::npos) return {};
    return WordAfter(line.substr(at), marker);
}

// "X X": a member line, whose two words are the same.
std::optional<std::string_view> MemberOf(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0) return std::nullopt;
    const std::string_view name = line.substr(0, blank);
    if (line.substr(blank + 1) != name) return std::nullopt;
    return name;
}

// The entry's name of an item-array line: "this.X, &", "this.X}" or the list's first line.
std::string_view ArrayEntryOf(std::string_view line) {
    if (line.starts_with(kArrayStart)) line.remove_prefix(kArrayStart.size());
    if (!line.starts_with("this.")) return {};
    line.remove_prefix(5);
    return line.substr(0, std::min(line.find_first_of(",}"), line.size()));
}

// A script read into lines, and where each of its parts is, kept up to date as lines go in.
class Script {
public:
    explicit Script(std::string_view text) {
        for (std::string_view rest = text; const auto line = TxtIterNextLine(rest);) {
            lines_.emplace_back(*line);
        }
        Index();
    }

    std::string Text() const {
        std::string text;
        for (const std::string& line : lines_) text += StrCat(line, "\r\n");
        return text;
    }

    // Merges X under P after the sibling S (none for a first child).
    void Merge(const std::string& x, const std::string& p, const std::string* s, std::string_view itemText,
               std::string_view window, int32_t shortcut) {
        // The order of the steps matters. AddMainMember gives a container other than the root its
        // create event, AddToCreateEvent does so for the root, and AddToDestroyEvent and
        // AddOwnBlocks then place their lines by those events. The two maps at the end serve the
        // items merged later, whose blocks are placed by following children_.
        const bool root = p == root_;
        DeclareForward(x, p, s, root);
        AddMainMember(x, p, s, root);
        AddToCreateEvent(x, p, s, root);
        AddToDestroyEvent(x, p, s);
        AddOwnBlocks(x, p, s, root, itemText, window, shortcut);
        parentOf_[x] = p;
        children_[p].push_back(x);
    }

private:
    enum class Where { Forward, Main };

    void Index() {
        endForward_ = lines_.end();
        Where where = Where::Forward;
        // The open pointer leads into the maps' own values, which an unordered_map keeps in place
        // when it grows; scratch takes the blocks whose bounds are not kept.
        Block* open = nullptr;
        Block scratch;
        std::string owner;  // The item whose main-section block or event is being read.
        std::string block;  // The type whose declaration is open.
        bool inCreate = false;
        bool inDestroy = false;
        const auto start = [&](Block& opened, Line line) {
            opened = Block{line, line};
            open = &opened;
        };
        for (Line line = lines_.begin(); line != lines_.end(); ++line) {
            const std::string_view text = *line;
            if (where == Where::Forward && StrTrimRight(text) == "end forward") {
                endForward_ = line;
                where = Where::Main;
                continue;
            }
            // Closing a block leaves owner as it is: an "on clicked;" line names no item and
            // belongs to the one last declared or whose event was last read.
            if (open && (text == "end type" || text == "end on")) {
                open->end = line;
                open = nullptr;
                block.clear();
                inCreate = inDestroy = false;
                continue;
            }
            if (open) {
                IndexInside(where, block, owner, inCreate, inDestroy, line);
                continue;
            }
            if (text.starts_with("global type ")) {
                const std::string type(WordAfter(text, "global type "));
                // The first global type is the root, and its ancestor decides how containers are
                // redeclared and their create events written: "from m_base" makes the menu a
                // derived one, "from menu" does not.
                if (root_.empty()) {
                    root_ = type;
                    ancestor_ = WordAfterAnywhere(text, " from ");
                }
                if (type == root_ && where == Where::Forward && !forwardRoot_) {
                    start(forwardRoot_.emplace(), line);
                } else if (type == root_ && where == Where::Main && !mainRoot_) {
                    start(mainRoot_.emplace(), line);
                    owner = type;
                } else {
                    start(scratch, line);
                }
                block = type;
            } else if (text.starts_with("type ")) {
                const std::string type(WordAfter(text, "type "));
                if (where == Where::Forward) {
                    // An item with children is declared twice here: first bare, then again after
                    // its children, with their member lines.
                    if (forwardDecl_.contains(type)) {
                        start(forwardRedecl_[type], line);
                    } else {
                        start(forwardDecl_[type], line);
                        parentOf_[type] = WordAfterAnywhere(text, " within ");
                    }
                } else {
                    owner = type;
                    start(mainBlock_.contains(type) ? scratch : mainBlock_[type], line);
                }
                block = type;
            } else if (where == Where::Main && text.starts_with("on ") && text.ends_with(".create")) {
                // 10 is the length of "on " and ".create" together: "on m_file.create" has 16
                // characters, which leaves the 6 of m_file.
                owner = std::string(text.substr(3, text.size() - 10));
                start(create_[owner], line);
                inCreate = true;
            } else if (where == Where::Main && text.starts_with("on ") && text.ends_with(".destroy")) {
                owner = std::string(text.substr(3, text.size() - 11));
                start(destroy_[owner], line);
                inDestroy = true;
            } else if (where == Where::Main && text == "on clicked;") {
                start(clicked_[owner], line);
            }
        }
    }

    void IndexInside(Where where, const std::string& block, const std::string& owner, bool inCreate, bool inDestroy,
                     Line line) {
        const std::string_view text = *line;
        if (!block.empty()) {
            if (const auto member = MemberOf(text)) {
                if (where == Where::Forward) {
                    forwardMember_[std::string(*member)] = line;
                    // In the forward section the member lines also give the order of an item's
                    // children, by which AddOwnBlocks finds the last descendant.
                    children_[block].emplace_back(*member);
                } else {
                    mainMember_[std::string(*member)] = line;
                }
            }
        } else if (inCreate) {
            // A call in the create event marks the item as inherited, and its later children are
            // then added to the array with kInheritedArray.
            if (text.starts_with("call ")) inherited_.insert(owner);
            if (text.starts_with("this.") && text.find("=create ") != std::string_view::npos) {
                createMember_[std::string(WordAfterAnywhere(text, "=create "))] = line;
            } else if (text.starts_with(kInheritedArray)) {
                inheritedArray_[std::string(text.substr(kInheritedArray.size()))] = line;
            } else if (const std::string_view entry = ArrayEntryOf(text);
                       !entry.empty() && (text.starts_with(kArrayStart) || InArray(owner))) {
                // A property line such as this.Tag="" would also pass for an entry, so lines count
                // only from the array's first line on.
                arrayEntry_[std::string(entry)] = line;
                if (text.starts_with(kArrayStart)) arrayStart_[owner] = line;
            }
        } else if (inDestroy && text.starts_with("destroy(this.") && text.ends_with(")")) {
            destroyMember_[std::string(text.substr(13, text.size() - 14))] = line;
        }
    }

    bool InArray(const std::string& owner) const { return arrayStart_.contains(owner); }

    bool Derived() const { return ancestor_ != kPlainAncestor; }

    Line Insert(Line before, std::string line) { return lines_.insert(before, std::move(line)); }
    Line InsertAfter(Line after, std::string line) { return lines_.insert(std::next(after), std::move(line)); }

    Block InsertPiece(Line before, std::initializer_list<std::string> piece) {
        Line first = lines_.end();
        Line last = lines_.end();
        for (const std::string& line : piece) {
            last = Insert(before, line);
            if (first == lines_.end()) first = last;
        }
        return {first, last};
    }

    // Step 1: "type X from menu within P" after the sibling's (second) declaration, the root's or the parent's.
    void DeclareForward(const std::string& x, const std::string& p, const std::string* s, bool root) {
        // First choice is the sibling's second declaration, since that is written behind its
        // children's. A first child goes right behind its container, and when no place is known
        // the item goes just before "end forward".
        Line after = lines_.end();
        if (s && forwardRedecl_.contains(*s)) {
            after = forwardRedecl_[*s].end;
        } else if (s && forwardDecl_.contains(*s)) {
            after = forwardDecl_[*s].end;
        } else if (root && forwardRoot_) {
            after = forwardRoot_->end;
        } else if (!root && forwardDecl_.contains(p)) {
            after = forwardDecl_[p].end;
        }
        const Line before = after == lines_.end() ? endForward_ : std::next(after);
        const Block declared =
            InsertPiece(before, {StrCat("type ", x, " from menu within ", p), std::string("end type")});
        forwardDecl_[x] = declared;
        if (s) {
            if (forwardMember_.contains(*s)) forwardMember_[x] = InsertAfter(forwardMember_[*s], StrCat(x, " ", x));
        } else if (!root) {
            if (forwardRedecl_.contains(p)) {
                forwardMember_[x] = InsertAfter(forwardRedecl_[p].begin, StrCat(x, " ", x));
            } else if (forwardDecl_.contains(p)) {
                // The first child brings the container's second declaration with it. Adding m_open
                // under m_file gives m_file's bare declaration, then m_open's, then m_file again
                // with the line "m_open m_open", which is the second line of the piece.
                const Block& redeclared = InsertRedeclaration(std::next(declared.end), x, p);
                forwardRedecl_[p] = redeclared;
                forwardMember_[x] = std::next(redeclared.begin);
            }
        }
    }

    Block InsertRedeclaration(Line before, const std::string& x, const std::string& p) {
        const std::string& g = parentOf_[p];
        // In a menu derived from m_base, the container m_file is declared from m_base and m_file
        // joined by a backquote; in a plain one it is declared from menu.
        const std::string from = Derived() ? StrCat(ancestor_, "`", p) : std::string(kPlainAncestor);
        return InsertPiece(
            before, {StrCat("type ", p, " from ", from, " within ", g), StrCat(x, " ", x), std::string("end type")});
    }

    // Step 3: the member line of X in P's block of the main section.
    void AddMainMember(const std::string& x, const std::string& p, const std::string* s, bool root) {
        const std::string member = StrCat(x, " ", x);
        if (root) {
            if (!mainRoot_) return;
            if (s && mainMember_.contains(*s)) {
                mainMember_[x] = InsertAfter(mainMember_[*s], member);
            } else {
                mainMember_[x] = s ? Insert(mainRoot_->end, member) : InsertAfter(mainRoot_->begin, member);
            }
            return;
        }
        // Has to come before the block is written, as the redeclaration below is placed in front
        // of the create event.
        if (!create_.contains(p)) AppendInheritedCreate(p);
        if (s && mainMember_.contains(*s)) {
            mainMember_[x] = InsertAfter(mainMember_[*s], member);
        } else if (mainBlock_.contains(p)) {
            const Block& block = mainBlock_[p];
            mainMember_[x] = s ? Insert(block.end, member) : InsertAfter(block.begin, member);
        } else {
            const Line before = create_[p].begin;
            // Gives an empty line, the type line, the member line and "end type", directly above
            // the container's create event.
            Insert(before, "");
            const Block redeclared = InsertRedeclaration(before, x, p);
            mainBlock_[p] = redeclared;
            mainMember_[x] = std::next(redeclared.begin);
        }
    }

    // A root whose script has no create event of its own.
    void AppendPlainCreate(const std::string& p) {
        Insert(lines_.end(), "");
        create_[p] =
            InsertPiece(lines_.end(), {StrCat("on ", p, ".create"), StrCat(p, "=this"), std::string("end on")});
    }

    void AppendInheritedCreate(const std::string& p) {
        Insert(lines_.end(), "");
        inherited_.insert(p);
        create_[p] =
            InsertPiece(lines_.end(), {StrCat("on ", p, ".create"), StrCat("call ", ancestor_, "`", p, "::create"),
                                       StrCat("this.Tag=", "\"\""), std::string("end on")});
    }

    // The clicked event and the blank line before it; the item's other events, the user's among them, stay.
    void RemoveClicked(const std::string& p) {
        // Copied, as erasing the map entry would end a reference to it. No other map holds a line
        // of this event, so dropping its lines leaves the rest of the index good.
        const Block clicked = clicked_[p];
        clicked_.erase(p);
        Line from = clicked.begin;
        if (from != lines_.begin() && std::prev(from)->empty()) --from;
        lines_.erase(from, std::next(clicked.end));
    }

    // Step 4: a container opens no window; X is created with P and joins P's items.
    void AddToCreateEvent(const std::string& x, const std::string& p, const std::string* s, bool root) {
        // Only the root can lack the event at this point; AddMainMember has given any other
        // container one.
        if (!create_.contains(p)) AppendPlainCreate(p);
        if (!root && clicked_.contains(p)) RemoveClicked(p);
        Block& event = create_[p];
        const std::string createLine = StrCat("this.", x, "=create ", x);
        if (inherited_.contains(p)) {
            Line after = event.end;
            if (s) {
                if (createMember_.contains(*s)) after = std::next(createMember_[*s]);
            } else {
                // A first child goes behind the call and the property lines after it. Each search
                // starts behind the last hit, so the properties count only in this order: after a
                // call, this.Tag and this.Text, the create line goes below this.Text.
                Line last = FindIn(event, [](std::string_view line) { return line.starts_with("call "); });
                for (std::string_view word : {"Tag", "Text", "Visible", "MergeOption"}) {
                    const Line found = FindFrom(std::next(last), event.end, [&](std::string_view line) {
                        return line.size() > 5 && line.starts_with("this") && line.substr(5).starts_with(word);
                    });
                    if (found != lines_.end()) last = found;
                }
                after = std::next(last);
            }
            createMember_[x] = Insert(after, createLine);
            const std::string arrayLine = StrCat(kInheritedArray, x);
            if (s && inheritedArray_.contains(*s)) {
                inheritedArray_[x] = InsertAfter(inheritedArray_[*s], arrayLine);
            } else {
                // Ahead of the first array line, so that X comes before the other items this event
                // adds.
                const Line items = FindIn(event, [](std::string_view line) { return line.starts_with("this.Item"); });
                inheritedArray_[x] = Insert(items == lines_.end() ? event.end : items, arrayLine);
            }
            return;
        }
        Line before = event.end;
        if (s) {
            if (createMember_.contains(*s)) before = std::next(createMember_[*s]);
        } else {
            const Line text = FindIn(event, [&](std::string_view line) {
                return line.starts_with("this.Text=") || (root && line == StrCat(p, "=this"));
            });
            if (text != lines_.end()) before = std::next(text);
        }
        createMember_[x] = Insert(before, createLine);
        AddArrayEntry(x, p, s, event);
    }

    void AddArrayEntry(const std::string& x, const std::string& p, const std::string* s, const Block& event) {
        if (!arrayStart_.contains(p)) {
            arrayEntry_[x] = arrayStart_[p] = Insert(event.end, StrCat(kArrayStart, "this.", x, "}"));
            return;
        }
        if (s && arrayEntry_.contains(*s)) {
            // Splits the sibling's line behind its name; 5 is the length of "this.". With m_open
            // as the sibling, "this.m_open}" becomes "this.m_open, &", and the new line
            // "this.m_save}" takes over the closing brace, or the ", &" when more entries follow.
            std::string& line = *arrayEntry_[*s];
            const std::size_t at = line.find(StrCat("this.", *s)) + 5 + s->size();
            std::string rest = line.substr(at);
            line = StrCat(line.substr(0, at), ", &");
            arrayEntry_[x] = InsertAfter(arrayEntry_[*s], StrCat("this.", x, rest));
            return;
        }
        // X takes over the array's first line, and the entry that was there moves to a line of its
        // own: "{this.m_open}" becomes "{this.m_save, &" followed by "this.m_open}".
        std::string& line = *arrayStart_[p];
        std::string rest = line.substr(kArrayStart.size());
        line = StrCat(kArrayStart, "this.", x, ", &");
        const Line moved = InsertAfter(arrayStart_[p], rest);
        // The moved entry has to be recorded at its new line, or the next item placed after it
        // would be sought in the wrong one.
        if (const std::string_view entry = ArrayEntryOf(rest); !entry.empty()) arrayEntry_[std::string(entry)] = moved;
        arrayEntry_[x] = arrayStart_[p];
    }

    // Step 5: P destroys X.
    void AddToDestroyEvent(const std::string& x, const std::string& p, const std::string* s) {
        const std::string destroyLine = StrCat("destroy(this.", x, ")");
        if (!destroy_.contains(p)) {
            // The create event exists by now, made by an earlier step if need be; the new event
            // goes below it with an empty line between.
            const Line after = std::next(create_[p].end);
            Insert(after, "");
            const Block event = InsertPiece(after, {StrCat("on ", p, ".destroy"), destroyLine, std::string("end on")});
            destroy_[p] = event;
            destroyMember_[x] = std::next(event.begin);
            return;
        }
        Block& event = destroy_[p];
        if (s && destroyMember_.contains(*s)) {
            destroyMember_[x] = InsertAfter(destroyMember_[*s], destroyLine);
            return;
        }
        const Line first = FindIn(event, [](std::string_view line) { return line.starts_with("destroy(this"); });
        destroyMember_[x] = Insert(first == lines_.end() ? event.end : first, destroyLine);
    }

    // Step 6: X's own blocks, after its sibling's last descendant or after its parent's events.
    void AddOwnBlocks(const std::string& x, const std::string& p, const std::string* s, bool root,
                      std::string_view itemText, std::string_view window, int32_t shortcut) {
        Line after = lines_.end();
        if (s) {
            std::string last = *s;
            // Follows the last child down: if m_file ends with m_recent and that with m_clear, X
            // goes below m_clear's events. The set stops the walk should a name come up again.
            std::unordered_set<std::string> seen = {last};
            for (auto found = children_.find(last);
                 found != children_.end() && !found->second.empty() && seen.insert(found->second.back()).second;
                 found = children_.find(last)) {
                last = found->second.back();
            }
            after = LastEventEnd(last);
        } else if (!root) {
            after = LastEventEnd(p);
        }
        // A first child of the root, or an item whose predecessor has no event here, goes to the
        // end of the script.
        const Line before = after == lines_.end() ? lines_.end() : std::next(after);
        Insert(before, "");
        mainBlock_[x] = InsertPiece(before, {StrCat("type ", x, " from menu within ", p), std::string("end type")});
        // Stays only until the item gets a child: AddToCreateEvent then takes this event out
        // again.
        if (!window.empty()) {
            Insert(before, "");
            clicked_[x] = InsertPiece(
                before, {std::string("on clicked;"),
                         StrCat("ParentWindow.TriggerEvent(\"openwindow\", 0, \"", UlkEscapeQuotes(window), "\")"),
                         std::string("end on")});
        }
        Insert(before, "");
        // Named variables, because an initializer_list does not own its strings, which have to
        // live until InsertPiece has copied them.
        std::initializer_list<std::string> withShortcut = {
            StrCat("on ", x, ".create"), StrCat("this.Text=\"", UlkEscapeQuotes(itemText), "\""),
            StrCat("this.Shortcut=", StrFromLong(shortcut)), std::string("end on")};
        std::initializer_list<std::string> plain = {StrCat("on ", x, ".create"),
                                                    StrCat("this.Text=\"", UlkEscapeQuotes(itemText), "\""),
                                                    std::string("end on")};
        // A shortcut of 0 writes no Shortcut line. The event has no call to an ancestor, so
        // children of X get the plain array later.
        create_[x] = InsertPiece(before, shortcut != 0 ? withShortcut : plain);
    }

    // The destroy event is preferred because it is written below the create event.
    Line LastEventEnd(const std::string& type) {
        if (destroy_.contains(type)) return destroy_[type].end;
        if (create_.contains(type)) return create_[type].end;
        return lines_.end();
    }

    // Tests the last line too, then stops; the end of the list means that nothing was found. The
    // last line must not lie before the first, or the search runs on to the end of the script.
    template <typename Test>
    Line FindFrom(Line from, Line last, Test test) {
        for (Line line = from; line != lines_.end(); ++line) {
            if (test(std::string_view(*line))) return line;
            if (line == last) break;
        }
        return lines_.end();
    }

    template <typename Test>
    Line FindIn(const Block& block, Test test) {
        return FindFrom(block.begin, block.end, test);
    }

    // A list, because the index below is made of iterators into it: they stay good through
    // insertions, and only those to erased lines are lost.
    Lines lines_;
    Line endForward_;
    std::string root_;
    std::string ancestor_ = std::string(kPlainAncestor);
    std::optional<Block> forwardRoot_;
    std::optional<Block> mainRoot_;
    std::unordered_map<std::string, Block> forwardDecl_, forwardRedecl_, mainBlock_;
    std::unordered_map<std::string, Block> create_, destroy_, clicked_;
    // Keyed by the member's name alone, so an item name has to be unique within the menu.
    std::unordered_map<std::string, Line> forwardMember_, mainMember_, createMember_, destroyMember_;
    std::unordered_map<std::string, Line> arrayStart_, arrayEntry_, inheritedArray_;
    std::unordered_map<std::string, std::string> parentOf_;
    std::unordered_set<std::string> inherited_;  // Items whose create event calls the ancestor's.
    std::unordered_map<std::string, std::vector<std::string>> children_;
};

// The type name of a new item: its own, else one made from its text, numbered when the registry holds it.
std::string NewTypeName(const AgnMenuItem& item, const AgnTypeRegistry& registry) {
    // A name the item already has gets here only when the registry lacks it, so numbers are added
    // just to names made from text: with m_file and m_file1 taken, the result is m_file2.
    const std::string base = item.typeName.empty() ? AgnTypeNameOfText(item.text) : std::string(item.typeName);
    if (registry.Find(base) == 0) return base;
    for (int32_t number = 1;; ++number) {
        std::string numbered = StrCat(base, StrFromLong(number));
        if (registry.Find(numbered) == 0) return numbered;
    }
}

}  // namespace

// Holds what Script looks for: the root's block in both sections, the "end forward" line between
// them and a plain create event. The destroy event comes with the first item.
std::string AgnNewMenuScript(std::string_view rootType) {
    const std::string_view m = rootType;
    return StrCat("$KFExportHeader$", m, ".srm\r\n", "forward\r\n", "global type ", m, " from menu\r\n", "end type\r\n",
                  "end forward\r\n", "\r\n", "global type ", m, " from menu\r\n", "end type\r\n", "global \r\n", m, " ",
                  m, "\r\n", "\r\n", "on ", m, ".create\r\n", m, "=this\r\n", "end on\r\n", "\r\n");
}

std::string AgnRebuildMenuScript(AgnMenuItems& items, std::string_view text, AgnTypeRegistry& registry,
                                 const std::function<void()>& merged) {
    if (items.empty()) return std::string(text);
    std::string written;
    // An empty text starts afresh: the registry is reset to the root alone, so that items which
    // already have a type name are merged as well.
    if (text.empty()) {
        AgnMenuItem& root = items[0];
        if (root.typeName.empty()) root.typeName = AgnTypeNameOfText(root.text);
        registry = {};
        registry.Register(root.typeName);
        registry.SetRootAlias(root.text);
        written = AgnNewMenuScript(root.typeName);
        text = written;
    }
    // Made at the first new item, so without one the text comes back unchanged. It is built in
    // place, as a copy would still point into the first one's lines.
    std::optional<Script> script;
    std::vector<int32_t> lastChild(items.size(), -1);
    for (std::size_t index = 1; index < items.size(); ++index) {
        AgnMenuItem& item = items[index];
        const auto parent = static_cast<std::size_t>(item.parent);
        if (item.parent < 0 || parent >= index) continue;  // Not in tree order: no container to merge it into.
        const int32_t sibling = lastChild[parent];
        // Recorded before the test for known items, so that a new item is placed behind an
        // existing sibling.
        lastChild[parent] = static_cast<int32_t>(index);
        if (!item.typeName.empty() && registry.Find(item.typeName) != 0) continue;
        if (!script) script.emplace(text);
        // The name is written back to the item, where its children and its next sibling read it.
        item.typeName = NewTypeName(item, registry);
        registry.Register(item.typeName);
        const std::string parentType(items[parent].typeName);
        const std::string siblingType = sibling < 0 ? std::string() : std::string(items[sibling].typeName);
        script->Merge(std::string(item.typeName), parentType, sibling < 0 ? nullptr : &siblingType, item.text,
                      item.window, item.shortcut);
        if (merged) merged();
    }
    return script ? script->Text() : std::string(text);
}

}  // namespace qv
