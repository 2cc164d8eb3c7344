// Parses any bytes as a SELECT, passes it through the rows of the query builder's pages, and builds it again. Quoted
// text and remarks must come back byte for byte; the rest may lose white space and the case of keywords.
#include <cstdlib>

#include "engine/core/strings.h"
#include "engine/pdm/query_pages.h"

namespace {

bool IsBlank(char c) {
    return qv::kBlanks.find(c) != std::string_view::npos;
}

// The length of the literal, quoted name or remark that the text starts with; an open one runs to the end.
std::size_t OpaqueLength(std::string_view text) {
    if (text.starts_with("--")) return std::min(text.find_first_of("\r\n"), text.size());
    constexpr std::pair<std::string_view, std::string_view> kMarks[] = {
        {"'", "'"}, {"\"", "\""}, {"`", "`"}, {"[", "]"}, {"/*", "*/"}};
    for (const auto& [open, close] : kMarks) {
        if (!text.starts_with(open)) continue;
        const std::size_t end = text.find(close, open.size());
        return end == std::string_view::npos ? text.size() : end + close.size();
    }
    return 0;
}

// Opaque parts as they are, but for the blanks that end a remark's line; the rest in lower case without blanks.
std::string Essence(std::string_view sql) {
    std::string essence;
    while (!sql.empty()) {
        if (const std::size_t length = OpaqueLength(sql)) {
            std::string_view part = sql.substr(0, length);
            // A remark's line, and a text that ends inside quotes, may lose their last blanks.
            if (part.starts_with("--") || length == sql.size()) part = qv::StrTrimRight(part);
            essence.append(part);
            sql.remove_prefix(length);
            continue;
        }
        if (!IsBlank(sql.front())) essence += static_cast<char>(std::tolower(static_cast<unsigned char>(sql.front())));
        sql.remove_prefix(1);
    }
    return essence;
}

qv::QryStream ThroughThePages(const qv::QryStream& query) {
    qv::QryStream collected = query;
    for (const qv::QryPage page : qv::kQryPages) {
        qv::TblTable rows(qv::QryRowTableColumns(page));
        qv::QryFillRows(page, query, rows);
        qv::QryCollectRows(page, rows, collected);
    }
    return collected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = qv::StrFromBytes({data, size});
    const std::string built = qv::QryBuildSelectText(ThroughThePages(qv::QryParseSelectText(text)));
    if (!Essence(built).ends_with(Essence(text))) std::abort();
    return 0;
}
