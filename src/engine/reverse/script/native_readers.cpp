/*
 * Reads table scripts in four notations (MAGIC, AS/400 DDS, FoxPro and Clipper) into the run's new
 * model. RevReadNativeScript cuts the script into numbered lines, and NativeReader::ReadLines
 * hands them to the method of the notation, which returns the index of the last line it used.
 * Tables, columns and indexes are made through one RevScriptReader, which is also told what is
 * passed over. Some state carries from line to line: the table last named by "use", the domains
 * made so far, and a UNIQUE waiting for its record. The order of the lines therefore matters.
 */
#include "engine/reverse/script/native_readers.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/dbms/definition.h"
#include "engine/pdm/model.h"
#include "engine/reverse/script/reader.h"
#include "engine/reverse/sql/lexer.h"
#include "engine/sqlgen/dds_layout.h"

namespace qv {
namespace {

struct Line {
    std::string text;
    // Place in the script, counted from 1; for a statement joined from several lines, that of its
    // first line.
    int32_t number = 0;
};

// FoxPro and Clipper carry a statement on with a ";" at the end of a line.
std::vector<Line> JoinContinuedLines(std::string_view script) {
    std::vector<Line> lines;
    bool continued = false;
    int32_t number = 0;
    for (const std::string_view line : TxtLines(script)) {
        ++number;
        DdlCursor text = StrTrim(line);
        const bool continues = text.ends_with(';');
        if (continues) text.remove_suffix(1);
        if (continued && !lines.empty()) {
            // "index on NAME ;" followed by "tag BYNAME" becomes one entry that keeps the number
            // of the first line, so that messages point at the start of the statement.
            lines.back().text.append(" ").append(text);
        } else {
            lines.push_back({std::string(text), number});
        }
        continued = continues;
    }
    return lines;
}

// A line of FoxPro or Clipper that says nothing to the program: blank, or a comment.
bool IsCommentLine(std::string_view text) {
    return TxtIsBlank(text) || text.starts_with('*') || text.starts_with("&&") || text.starts_with("//") ||
           text.starts_with("/*") || StrStartsWithNoCase(text, "note ");
}

// Columns joined by "," or "+", perhaps in parentheses.
// A function's first argument stands for it, as the column of STR(QTY, 11) or UPPER(NAME); numbers are no columns.
std::vector<std::string> ColumnList(std::string_view text) {
    std::vector<std::string> names;
    std::vector<bool> calls;  // For each open parenthesis: whether it holds a function's arguments.
    bool called = false;      // The last token was a function's name.
    bool argument = false;    // Inside a function, past its first argument.
    for (DdlCursor rest = text;;) {
        // In STR(QTY, 11)+NAME, STR is followed by "(" and dropped, QTY is kept, the "," inside
        // the call sets argument so that 11 is passed by, ")" clears it, and NAME is kept. In a
        // plain "(A, B)" the parenthesis was pushed as false, so the comma leaves argument off and
        // both names are kept.
        const std::string_view token = rest.TakeToken();
        if (token.empty()) break;
        if (token == "(") {
            calls.push_back(called);
            argument = false;
        } else if (token == ")") {
            if (!calls.empty()) calls.pop_back();
            argument = false;
        } else if (token == ",") {
            argument = !calls.empty() && calls.back();
        } else if (token != "+" && !argument && rest.PeekToken() != "(" &&
                   !(token.front() >= '0' && token.front() <= '9')) {
            names.push_back(DdlUnquote(token));
        }
        // Worked out from the token just read, for the "(" that the next round takes. After "(",
        // "," or "+" another "(" only groups.
        called = rest.PeekToken() == "(" && token != "(" && token != "," && token != "+";
    }
    return names;
}

// ---- AS/400 DDS source, in fixed columns counted from 1.

char DdsAt(std::string_view line, DdsField field) {
    // A line that ends before the position reads as blank there, since source lines need not be
    // padded to their full width.
    return field.position <= line.size() ? line[field.position - 1] : ' ';
}

std::string_view DdsText(std::string_view line, DdsField field) {
    return field.position <= line.size() ? line.substr(field.position - 1, field.width) : std::string_view();
}

bool DdsIsComment(std::string_view line) {
    return TxtIsBlank(line) || DdsAt(line, kDdsCommentMark) == '*';
}

// Gives 'R' for a record format, 'K' for a key, ' ' for a field, and 0 for a line that defines
// none of these: a comment, one without a name, or one with another type letter. Blank and 0 are
// different answers: DdsRecord makes a column for the first and looks only for keywords on the
// second.
char DdsKind(std::string_view line) {
    if (DdsIsComment(line) || DdsAt(line, kDdsName) == ' ') return 0;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(DdsAt(line, kDdsNameType))));
    return kind == 'R' || kind == 'K' || kind == ' ' ? kind : 0;
}

// Only the names of record formats go through here. Fields and keys take their name field as it
// stands, so an "F_" stays on them.
std::string DdsName(std::string_view line) {
    std::string name = StrSqueezeBlanks(DdsText(line, kDdsName));
    if (StrStartsWithNoCase(name, "F_")) name.erase(0, 2);
    return name;
}

std::string DdsKeywordArea(std::string_view line) {
    return StrSqueezeBlanks(DdsText(line, kDdsKeywords));
}

struct DdsKeyword {
    std::string name;
    std::vector<std::string> values;  // Unquoted; blanks inside quotes kept.
};

// KEYWORD(VALUE VALUE ...) ...
std::vector<DdsKeyword> DdsKeywords(std::string_view text) {
    std::vector<DdsKeyword> keywords;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        // COLHDG('Order' 'It''s') gives the name COLHDG with the values Order and It's; a keyword
        // without parentheses, such as UNIQUE, gets no values.
        DdsKeyword keyword;
        while (at < text.size() && text[at] != '(' && text[at] != ' ') keyword.name += text[at++];
        if (at < text.size() && text[at] == '(') {
            std::string value;
            bool quoted = false;
            // Remembers that quotes were met, so that DFT('') gives one empty value and not none,
            // while extra blanks between values add nothing.
            bool had = false;
            for (++at; at < text.size(); ++at) {
                const char c = text[at];
                if (c == '\'') {
                    if (quoted && at + 1 < text.size() && text[at + 1] == '\'') {
                        value += c;
                        ++at;
                    } else {
                        quoted = !quoted;
                        had = true;
                    }
                } else if (!quoted && (c == ' ' || c == ')')) {
                    if (had || !value.empty()) keyword.values.push_back(std::exchange(value, {}));
                    had = false;
                    if (c == ')') break;
                } else {
                    value += c;
                }
            }
            // Steps over the ")". Where the text ended first, at goes past the end and the outer
            // test stops the loop.
            ++at;
        }
        keywords.push_back(std::move(keyword));
    }
    return keywords;
}

class NativeReader {
public:
    explicit NativeReader(RevRun& run) : run_(run), reader_(run) {}

    // What `read` does with each line; false when the user cancelled.
    template <typename Read>
    [[nodiscard]] bool ReadLines(const std::vector<Line>& lines, Read read) {
        for (std::size_t at = 0; at < lines.size(); ++at) {
            // Cancel is looked at between calls of read, so a block that one call takes is
            // finished first. After a cancel Finish is not called.
            if (run_.prompter.IsCancelled()) return false;
            reader_.SetLine(lines[at].number);
            run_.prompter.SetLineNumber(lines[at].number);
            // The result is the index of the last line used, so a method that takes a whole block
            // makes the loop go on after it, and one that hands a line back returns the index
            // before that line. A block that runs to the end of the script returns lines.size(),
            // one step beyond the last line, which the test with "<" also stops.
            at = read(lines, at);
        }
        reader_.Finish();
        return true;
    }

    // An index of the table in use. Without one the line is passed over; an index on what is not a column of the
    // table, such as an expression, is left out.
    void IndexOn(const Line& line, std::string_view indexName, const std::vector<std::string>& columns, bool unique) {
        RevScriptTable* table = current_.empty() ? nullptr : reader_.FindTable(current_);
        if (!table) return reader_.PassOverLine(line.text);
        // The columns are all looked up before the index is made, so a name that is no column
        // leaves no index with only part of its columns.
        std::vector<PdmColumn*> found;
        for (const std::string& name : columns) {
            PdmColumn* column = reader_.FindColumn(*table, name);
            if (!column) return reader_.LeaveOutIndex(*table, indexName, name);
            found.push_back(column);
        }
        if (found.empty()) return reader_.PassOverLine(line.text);
        PdmIndex& index = reader_.NewIndex(*table, indexName, unique, false);
        for (PdmColumn* column : found) PdmCreateIndexColumn(index, *column);
    }

    // FoxPro: create table as SQL, "use" a table, and "index on COLUMNS tag NAME" or "index tag NAME on COLUMNS".
    std::size_t FoxproLine(const std::vector<Line>& lines, std::size_t at) {
        DdlCursor rest = lines[at].text;
        if (StrStartsWithNoCase(rest, "create table ")) {
            reader_.Read(rest, lines[at].number);
        } else if (rest.TakeKeyword("use")) {
            // A bare "use" leaves current_ empty, and the index lines after it are passed over
            // until another table is named.
            current_ = DdlUnquote(rest.TakeToken());
        } else if (rest.TakeKeyword("index")) {
            std::string tag;
            std::string_view columns;
            if (rest.TakeKeyword("tag")) {
                tag = DdlUnquote(rest.TakeToken());
                if (rest.TakeKeyword("on")) columns = rest;
            } else if (rest.TakeKeyword("on")) {
                const std::size_t tagAt = StrFindNoCase(rest, " tag ");
                // In "index on NAME tag BYNAME" the columns are the text before " tag ", whose
                // length is the 5 added below; without a tag they are all the rest. An index
                // without a tag has no name and is passed over.
                columns = rest.substr(0, tagAt);
                if (tagAt != std::string_view::npos) {
                    DdlCursor after = rest.substr(tagAt + 5);
                    tag = DdlUnquote(after.TakeToken());
                }
            }
            if (tag.empty()) {
                reader_.PassOverLine(lines[at].text);
            } else {
                IndexOn(lines[at], tag, ColumnList(columns), false);
            }
        } else if (!IsCommentLine(rest)) {
            reader_.PassOverLine(rest);
        }
        return at;
    }

    // Clipper: dbCreate("NAME", {{"COLUMN", "TYPE", LENGTH, DECIMALS}, ...}), "use" and "index on COLUMNS to NAME".
    std::size_t ClipperLine(const std::vector<Line>& lines, std::size_t at) {
        DdlCursor rest = lines[at].text;
        if (rest.TakeKeyword("dbcreate")) {
            ClipperStructure(rest);
        } else if (rest.TakeKeyword("use")) {
            current_ = DdlUnquote(rest.TakeToken());
        } else if (TakeIndexOn(rest)) {
            const std::size_t to = StrFindNoCase(rest, " to ");
            if (to == std::string_view::npos) {
                reader_.PassOverLine(lines[at].text);
                return at;
            }
            DdlCursor after = rest.substr(to + 4);
            // The cursor moves with each take, so the name has to be taken before the test for the
            // "unique" that may follow it, as in "index on NAME to BYNAME unique".
            const std::string name = DdlUnquote(after.TakeToken());
            IndexOn(lines[at], name, ColumnList(rest.substr(0, to)), after.TakeKeyword("unique"));
        } else if (!IsCommentLine(rest)) {
            reader_.PassOverLine(rest);
        }
        return at;
    }

    // MAGIC: a FILE={...} block of FLD={...} lines and KEY={...} lines with their SEG={...} lines; a TYP={...} line.
    std::size_t MagicLine(const std::vector<Line>& lines, std::size_t at) {
        const std::string squeezed = StrSqueezeBlanks(lines[at].text);
        if (StrStartsWithNoCase(squeezed, "FILE={")) return MagicFile(lines, at);
        if (StrStartsWithNoCase(squeezed, "TYP={")) {
            const Pairs pairs = MagicPairs(std::string_view(squeezed).substr(5));
            const std::string name = Value(pairs, "DESC");
            if (!name.empty() && !name.starts_with('*')) {
                PdmDomain& domain = reader_.NewDomain(name);
                MagicAttributes(pairs, domain);
                // FLD lines name a domain by its place in this list, so the order of the entries
                // matters.
                domains_.push_back(&domain);
            }
        }
        return at;
    }

    // AS/400: a file-level UNIQUE, then a record format with its fields, their keywords and the key lines.
    std::size_t DdsLine(const std::vector<Line>& lines, std::size_t at) {
        const std::string_view line = lines[at].text;
        if (DdsIsComment(line)) return at;
        if (DdsKind(line) == 'R' && !DdsName(line).empty()) return DdsRecord(lines, at);
        // Stays set until DdsRecord takes it, so it has to stand before the record format it is
        // meant for.
        if (StrEqualNoCase(DdsKeywordArea(line), "UNIQUE")) unique_ = true;
        return at;
    }

private:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The keyword areas of this line and the lines that carry it on with a "-", joined; `at` moves to the last.
    static std::string DdsJoinedKeywords(const std::vector<Line>& lines, std::size_t& at) {
        std::string text = DdsKeywordArea(lines[at].text);
        while (text.ends_with('-') && at + 1 < lines.size()) {
            text.pop_back();
            // The parts are joined without a blank: "COLHDG('Order-" and "No')" become
            // "COLHDG('OrderNo')". Because at moves along, a caller cannot use it for the first
            // line afterwards.
            text += DdsKeywordArea(lines[++at].text);
        }
        return text;
    }

    void DdsTableKeywords(PdmTable& table, std::string_view text) {
        for (const DdsKeyword& keyword : DdsKeywords(text)) {
            const std::string value = keyword.values.empty() ? "" : keyword.values.front();
            // The keywords are applied in the order written, after the name and code from the name
            // field were set, so an ALIAS or COLHDG replaces those.
            if (StrEqualNoCase(keyword.name, "ALIAS")) ObjSetCode(table, value);
            if (StrEqualNoCase(keyword.name, "COLHDG")) ObjSetName(table, value);
            if (StrEqualNoCase(keyword.name, "TEXT")) table.label = value;
        }
    }

    static void DdsColumnKeywords(PdmColumn& column, std::string_view text) {
        for (const DdsKeyword& keyword : DdsKeywords(text)) {
            // A value that is not there reads as empty, so a keyword with too few values does not
            // stop the reading.
            const auto value = [&](std::size_t n) { return n < keyword.values.size() ? keyword.values[n] : ""; };
            const std::string_view name = keyword.name;
            if (StrEqualNoCase(name, "ALIAS")) ObjSetCode(column, value(0));
            if (StrEqualNoCase(name, "COLHDG")) ObjSetName(column, value(0));
            if (StrEqualNoCase(name, "TEXT")) column.label = value(0);
            if (StrEqualNoCase(name, "DFT")) column.EditChecks().defaultValue = value(0);
            if (StrEqualNoCase(name, "RANGE")) {
                // RANGE(1 10) sets both bounds; COMP(GE 5) sets the minimum alone and COMP(LE 9)
                // the maximum alone. COMP with another operator changes nothing.
                column.EditChecks().minimum = value(0);
                column.EditChecks().maximum = value(1);
            }
            if (StrEqualNoCase(name, "COMP") && StrEqualNoCase(value(0), "GE")) column.EditChecks().minimum = value(1);
            if (StrEqualNoCase(name, "COMP") && StrEqualNoCase(value(0), "LE")) column.EditChecks().maximum = value(1);
            if (StrEqualNoCase(name, "VALUES")) {
                std::string list;
                for (const std::string& each : keyword.values) StrAppendToBuffer(list, each, !list.empty());
                column.EditChecks().listOfValues = list;
            }
        }
    }

    PdmColumn& DdsColumn(RevScriptTable& table, std::string_view line) {
        const std::string_view lengthText = StrTrim(DdsText(line, kDdsLength));
        const std::string_view decimalsText = StrTrim(DdsText(line, kDdsDecimals));
        int32_t length = StrToInt(lengthText);
        const int32_t decimals = StrToInt(decimalsText);
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(DdsAt(line, kDdsDataType))));
        // A blank or unlisted type letter is settled by the decimals field: filled, even with 0,
        // it means 'P', and blank it means 'A'. So length 7 with decimals 2 gives P7,2, length 5
        // with decimals 0 gives P5, length 10 alone gives A10, and a field with neither gets
        // length 1, as A1.
        if (std::string_view("ABFHLPSTZ").find(letter) == std::string_view::npos || letter == ' ') {
            letter = !decimalsText.empty() ? 'P' : 'A';
            if (letter == 'A' && lengthText.empty() && decimals == 0) length = 1;
        }
        std::string type(1, letter);
        if (length != 0 && decimals != 0) {
            type.append(StrFromLong(length)).append(",").append(StrFromLong(decimals));
        } else if (length != 0) {
            type.append(StrFromLong(length));
        }
        const std::string name = StrSqueezeBlanks(DdsText(line, kDdsName));
        PdmColumn& column = reader_.NewColumn(table, name, type);
        ObjSetCode(column, StrToUpper(name));
        column.length = length;
        column.precision = decimals;
        return column;
    }

    std::size_t DdsRecord(const std::vector<Line>& lines, std::size_t at) {
        // Takes the flag and clears it at once, so that one UNIQUE serves one record format.
        const bool unique = std::exchange(unique_, false);
        const std::string name = DdsName(lines[at].text);
        RevScriptTable& table = reader_.NewTable(StrToLower(name));
        ObjSetCode(*table.table, StrToUpper(name));
        DdsTableKeywords(*table.table, DdsJoinedKeywords(lines, at));
        PdmColumn* column = nullptr;
        PdmIndex* key = nullptr;
        for (++at; at < lines.size(); ++at) {
            reader_.SetLine(lines[at].number);
            const std::string_view line = lines[at].text;
            if (DdsIsComment(line)) continue;
            const char kind = DdsKind(line);
            if (kind == ' ') {
                column = &DdsColumn(table, line);
                DdsColumnKeywords(*column, DdsJoinedKeywords(lines, at));
            } else if (kind == 'K') {
                if (!key) {
                    // Made at the first key line, when the table's keywords have been read, so the
                    // index name uses the code that an ALIAS may have given. A UNIQUE before the
                    // record makes the index the primary key as well.
                    key = &reader_.NewIndex(table, StrCat("I_", table.table->Code()), unique, false);
                    key->primary = unique;
                }
                // Spelled as DdsColumn spelled it, with any "F_" kept; through DdsName the key
                // could miss its column.
                PdmColumn* keyColumn = reader_.FindColumn(table, StrSqueezeBlanks(DdsText(line, kDdsName)));
                if (!keyColumn) continue;
                PdmIndexColumn& indexColumn = PdmCreateIndexColumn(*key, *keyColumn);
                indexColumn.ascending = StrFindNoCase(DdsKeywordArea(line), "DESCEND") == std::string::npos;
                if (key->primary) keyColumn->primary = true;
            } else if (kind == 0 && !DdsKeywordArea(line).empty() && column) {
                // A line with keywords alone belongs to the last field read, or to the table while
                // there has been none.
                DdsColumnKeywords(*column, DdsJoinedKeywords(lines, at));
            } else if (kind == 0 && !DdsKeywordArea(line).empty()) {
                DdsTableKeywords(*table.table, DdsJoinedKeywords(lines, at));
            } else {
                return at - 1;  // Another record, read again.
            }
        }
        return at;
    }

    static bool TakeIndexOn(DdlCursor& rest) {
        // Both words are tried on a copy, so a line that has only the first leaves rest whole for
        // the comment test and the log.
        DdlCursor text = rest;
        if (!text.TakeKeyword("index") || !text.TakeKeyword("on")) return false;
        rest = text;
        return true;
    }

    void ClipperStructure(std::string_view rest) {
        const std::size_t open = rest.find('(');
        if (open == std::string_view::npos) return;
        DdlCursor text = rest.substr(open + 1);
        const std::string name = DdlUnquote(text.TakeToken());
        if (name.empty()) return;
        // Made before the column list is looked for, so a call with a name and no list still gives
        // a table, without columns.
        RevScriptTable& table = reader_.NewTable(name);
        const std::size_t list = text.find('{');
        if (list == std::string_view::npos) return;
        // With {{"ID", "N", 6, 0}, {"PRICE", "N", 8, 2}} the search starts behind the outer brace
        // and takes each inner pair of braces as a column, of types N6 and N8,2. An entry with
        // fewer than two fields is passed by.
        for (std::size_t start = text.find('{', list + 1); start != std::string_view::npos;
             start = text.find('{', start + 1)) {
            const std::size_t end = text.find('}', start);
            if (end == std::string_view::npos) break;
            const std::vector<std::string_view> fields = StrSplit(text.substr(start + 1, end - start - 1), ",");
            if (fields.size() < 2) continue;
            const std::string column = DdlUnquote(StrTrim(fields[0]));
            std::string type = DdlUnquote(StrTrim(fields[1]));
            const int32_t length = fields.size() > 2 ? StrToInt(StrTrim(fields[2])) : 0;
            const int32_t decimals = fields.size() > 3 ? StrToInt(StrTrim(fields[3])) : 0;
            if (length > 0) type += StrFromLong(length);
            if (decimals > 0) type.append(",").append(StrFromLong(decimals));
            PdmColumn& created = reader_.NewColumn(table, column, type);
            created.length = length;
            created.precision = decimals;
            start = end;
        }
    }

    // KEY=VALUE pairs up to the "}" that ends them. A value in quotes or parentheses is one, and loses them.
    static Pairs MagicPairs(std::string_view text) {
        Pairs pairs;
        std::size_t at = 0;
        while (at < text.size() && text[at] != '}') {
            if (text[at] == ',' || text[at] == ' ') {
                ++at;
                continue;
            }
            const std::size_t equals = text.find('=', at);
            if (equals == std::string_view::npos) break;
            std::string key(StrTrim(text.substr(at, equals - at)));
            std::string value;
            char quote = 0;
            int32_t depth = 0;
            // DESC="Order, no",RNG=(1-5,7)} gives DESC the value Order, no and RNG the value
            // 1-5,7: a comma ends a value only outside quotes and parentheses. Blanks inside an
            // unquoted value stay in it.
            for (at = equals + 1; at < text.size(); ++at) {
                const char c = text[at];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                    else
                        value += c;
                } else if (c == '"') {
                    quote = c;
                } else if (c == '(') {
                    ++depth;
                } else if (c == ')') {
                    --depth;
                } else if (depth <= 0 && (c == ',' || c == '}')) {
                    break;
                } else {
                    value += c;
                }
            }
            pairs.emplace_back(std::move(key), std::move(value));
        }
        return pairs;
    }

    static std::string Value(const Pairs& pairs, std::string_view key) {
        for (const auto& [name, value] : pairs) {
            // The written name only has to begin with key, so SIZ also takes the value of SIZE=8.
            // The first pair that fits wins, and no fit gives an empty text, which the callers
            // treat as not given.
            if (StrStartsWithNoCase(name, key)) return value;
        }
        return {};
    }

    // The type letter with the size, whole digits and decimals as the notation gives them.
    void MagicAttributes(const Pairs& pairs, ValueSpec& values) {
        std::string letter = Value(pairs, "ATTR").substr(0, 1);
        if (letter.empty()) letter = "A";
        int32_t size = StrToInt(Value(pairs, "SIZ"));
        int32_t whole = StrToInt(Value(pairs, "WHLE"));
        const int32_t decimals = StrToInt(Value(pairs, "DECI"));
        // Whichever of size and whole is missing is worked out from the other and the decimals.
        // For ATTR=N, WHLE=5 with DECI=2 gives size 7 and type N5,2, while SIZ=8 with DECI=2 gives
        // whole 6 and type N6,2.
        if (size == 0) size = decimals + whole;
        if (whole == 0) whole = size - decimals;
        values.EditChecks().format = Value(pairs, "PIC");
        std::string type = letter;
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(letter.front())));
        if (kind == 'A') type += StrFromLong(size);
        if (kind == 'I') type += StrFromLong(whole);
        if ((kind == 'N' || kind == 'R') && whole > 0) {
            type += StrFromLong(whole);
            if (decimals > 0) type.append(",").append(StrFromLong(decimals));
        }
        if (kind == 'M') size = whole = size - 2;
        values.dataType = type;
        values.length = whole;
        values.precision = decimals;
        const std::string range = Value(pairs, "RNG");
        std::vector<std::string> list;
        for (const std::string_view item : StrSplit(range, ",")) {
            const std::string_view value = StrTrim(item);
            // The search starts at the second character so that a leading minus stays a sign:
            // "-5-10" gives the bounds -5 and 10. RNG=(1-5,7) gives the bounds 1 and 5 and a list
            // with 7; of several ranges the last one stays.
            const std::size_t dash = value.find('-', 1);
            if (dash != std::string_view::npos) {
                values.EditChecks().minimum = value.substr(0, dash);
                values.EditChecks().maximum = value.substr(dash + 1);
            } else if (!value.empty()) {
                list.emplace_back(value);
            }
        }
        if (!list.empty()) values.EditChecks().listOfValues = StrJoinLines(list);
    }

    static std::string StrJoinLines(const std::vector<std::string>& values) {
        std::string text;
        for (const std::string& value : values) StrAppendToBuffer(text, value, !text.empty());
        return text;
    }

    std::size_t MagicFile(const std::vector<Line>& lines, std::size_t at) {
        const Pairs pairs = MagicPairs(std::string_view(lines[at].text).substr(lines[at].text.find('{') + 1));
        const std::string name = Value(pairs, "DESC");
        const bool skipped = name.empty() || name.starts_with('*');
        // A file without a description, or with one that begins with "*", makes no table, but its
        // lines are still read here so that the block is passed in one go.
        RevScriptTable* table = skipped ? nullptr : &reader_.NewTable(name);
        // Holds the fields in the order of their lines, since a SEG names its field by a number
        // counted from 1.
        std::vector<PdmColumn*> columns;
        PdmIndex* index = nullptr;
        for (++at; at < lines.size(); ++at) {
            reader_.SetLine(lines[at].number);
            const std::string line = StrSqueezeBlanks(StrReplaceAll(lines[at].text, ":", " "));
            if (line.empty()) continue;
            if (StrStartsWithNoCase(line, "FLD={")) {
                const Pairs field = MagicPairs(std::string_view(line).substr(5));
                if (!table) continue;
                // Made without a type: MagicAttributes fills in the type, length and precision
                // from the same pairs.
                PdmColumn& column = reader_.NewColumn(*table, Value(field, "DESC"), "");
                MagicAttributes(field, column);
                const int32_t type = StrToInt(Value(field, "TYP"));
                // TYP counts from 1, so TYP=2 is domains_[1]; 0, no number or one beyond the list
                // leaves the domain unset.
                if (type > 0 && static_cast<std::size_t>(type) <= domains_.size()) column.domain = domains_[type - 1];
                columns.push_back(&column);
            } else if (StrStartsWithNoCase(line, "KEY={")) {
                const Pairs key = MagicPairs(std::string_view(line).substr(5));
                index = table ? &reader_.NewIndex(*table, Value(key, "DESC"), false, false) : nullptr;
                // MOD=S makes the index unique and primary at once, and the SEG lines that follow
                // then mark their columns as primary.
                if (index) index->primary = index->unique = StrEqualNoCase(Value(key, "MOD"), "S");
            } else if (StrStartsWithNoCase(line, "SEG={")) {
                const Pairs segment = MagicPairs(std::string_view(line).substr(5));
                const int32_t field = StrToInt(Value(segment, "FLD"));
                if (!index || field <= 0 || static_cast<std::size_t>(field) > columns.size()) continue;
                PdmColumn& column = *columns[field - 1];
                PdmIndexColumn& indexColumn = PdmCreateIndexColumn(*index, column);
                indexColumn.ascending = !StrEqualNoCase(Value(segment, "DIR"), "D");
                if (index->primary) column.primary = true;
            } else if (!line.starts_with('}')) {
                return at - 1;  // The line ends the file's block, and is read again.
            }
        }
        return at;
    }

    RevRun& run_;
    RevScriptReader reader_;
    std::string current_;  // The table that "use" named last.
    std::vector<PdmDomain*> domains_;
    bool unique_ = false;  // A file-level UNIQUE, for the next record format.
};

}  // namespace

bool RevIsNativeNotation(const DbmDefinition& definition) {
    // Compared in exact case. RevReadNativeScript reads any alias it does not name as Clipper, so
    // a caller has to ask here first.
    const std::string_view alias = definition.dbmsAlias;
    return alias == "MAGIC" || alias == "AS/400" || alias == "FOXPRO" || alias == "CLIPPER";
}

bool RevReadNativeScript(RevRun& run, std::string_view script) {
    NativeReader reader(run);
    const std::string_view alias = run.definition.dbmsAlias;
    bool read = false;
    if (alias == "MAGIC" || alias == "AS/400") {
        // The lines are kept as written, neither trimmed nor joined: DDS finds its fields by their
        // position in the line.
        std::vector<Line> lines;
        int32_t number = 0;
        for (const std::string_view line : TxtLines(script)) lines.push_back({std::string(line), ++number});
        read = reader.ReadLines(lines, [&](const auto& all, std::size_t at) {
            return alias == "MAGIC" ? reader.MagicLine(all, at) : reader.DdsLine(all, at);
        });
    } else if (alias == "FOXPRO") {
        read = reader.ReadLines(JoinContinuedLines(script),
                                [&](const auto& all, std::size_t at) { return reader.FoxproLine(all, at); });
    } else {
        read = reader.ReadLines(JoinContinuedLines(script),
                                [&](const auto& all, std::size_t at) { return reader.ClipperLine(all, at); });
    }
    // Reached after a cancel too; only the result tells the two apart.
    run.prompter.SetProgress(100);
    return read;
}

}  // namespace qv
