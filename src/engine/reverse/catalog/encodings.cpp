#include "engine/reverse/catalog/encodings.h"

#include <algorithm>

#include "engine/core/host.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/readers.h"

namespace qv {
namespace {

bool GoesBeyondAscii(const OdbTableFilter& table) {
    return std::ranges::any_of(table.qualifier + table.owner + table.table,
                               [](char letter) { return static_cast<unsigned char>(letter) >= 0x80; });
}

}  // namespace

std::optional<OdbTableFilter> RevAskAgainInUtf8(const OdbConnection& session, const OdbTableFilter& table) {
    if (!StrEqualNoCase(session.server.sessionCharset, "latin1") || !GoesBeyondAscii(table)) return std::nullopt;
    std::optional<std::string> qualifier = OdbToUtf8(table.qualifier, 1252);
    std::optional<std::string> owner = OdbToUtf8(table.owner, 1252);
    std::optional<std::string> name = OdbToUtf8(table.table, 1252);
    if (!qualifier || !owner || !name) return std::nullopt;
    return OdbTableFilter{.qualifier = std::move(*qualifier), .owner = std::move(*owner), .table = std::move(*name)};
}

bool RevKeysOutOfReach(const OdbConnection& session, const OdbTableFilter& table) {
    return !session.server.sessionCharset.empty() && GoesBeyondAscii(table) && !RevAskAgainInUtf8(session, table);
}

std::string RevFromUtf8Digits(std::string_view digits) {
    const Bytes bytes = StrHexToBytes(digits);
    const std::string text(bytes.begin(), bytes.end());
    return OdbFromUtf8(text, SysCodePage().number).value_or(text);
}

// Each selected table of the owner by itself, after the call for the whole owner failed: a driver fails that call for
// one table whose columns it cannot send, such as one of a type named beyond the session's encoding, and only that
// table's columns are then lost, which is said at it.
bool RevReadEachTablesColumns(RevOdbcRun& run, const OdbTableFilter& owner) {
    bool complete = true;
    for (const RevTableEntry* entry : run.selected) {
        if (entry->owner != owner.owner || entry->qualifier != owner.qualifier) continue;
        int rows = 0;
        if (!RevReadOwnerColumns(run, owner, {owner.qualifier, owner.owner, entry->name}, rows)) {
            complete = false;
            if (RevIsStopped(run)) return false;
            VarSet("TABLE", entry->table->Name().view());
            RevLogLoss(run.run, text::kRevOdbcColumnsUnread);
        }
    }
    return complete;
}

// A table whose parts the catalog calls cannot find is said once, at the table: its keys, and its columns too where
// its database's name is what they cannot find.
void RevSayKeysOutOfReach(RevOdbcRun& run, const RevTableEntry& entry) {
    const RevOdbcOptions& options = run.options;
    const OdbTableFilter owner{.qualifier = entry.qualifier, .owner = entry.owner};
    const bool columns = RevKeysOutOfReach(run.connection, owner);
    if (!columns && !(options.primaryKeys || options.indexes || options.foreignKeys)) return;
    const std::string& charset = run.connection.server.sessionCharset;
    const Text* said = columns ? &text::kRevOdbcTableOutOfReach : nullptr;
    if (!said && RevKeysOutOfReach(run.connection, {owner.qualifier, owner.owner, entry.name})) {
        said = &text::kRevOdbcKeysOutOfReach;
    } else if (!said && !charset.empty() && entry.name.find('?') != std::string::npos) {
        said = &text::kRevOdbcNameOutOfReach;
    }
    if (!said) return;
    VarSet("TABLE", entry.table->Name().view());
    VarSet("ENCODING", charset);
    RevLogLoss(run.run, *said);
}

// A driver that sends UTF-8 gives each letter that the program's code page lacks as a question mark, so the table's
// name in the model is not the database's, and two such tables may come to differ by a number alone.
void RevSayNameChanged(RevOdbcRun& run, const RevTableEntry& entry) {
    if (!run.connection.server.sendsUtf8) return;
    const std::string letters = OdbLettersBeyondCodePage(entry.name, SysCodePage().number);
    if (letters.empty()) return;
    VarSet("TABLE", entry.table->Name().view());
    VarSet("LETTERS", letters);
    RevLogLoss(run.run, text::kRevOdbcNameBeyondCodePage);
}

}  // namespace qv
