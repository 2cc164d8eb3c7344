/*
 * Writes the text of an ERX file from rows that a test supplies. The chained calls on ErxFile only
 * gather rows and dropped sections by section id; Contents then goes through ErxAllSections in its
 * fixed order and has ErxSectionText write a block for each section kept. Rows given for a section
 * outside that list are not written.
 */
#include "support/erx_file.h"

#include <algorithm>

#include "engine/core/strings.h"

namespace qv {

const std::vector<ErxSectionDef>& ErxAllSections() {
    using namespace erx;
    // Built on the first call and kept; this order is the order of the sections in the file.
    static const std::vector<ErxSectionDef> sections = {
        kDiagramOptionSection,
        kErwTextSection,
        kErwinEntitySection,
        kEntPhysicalPvSection,
        kErwinSubtypeRelSection,
        kErwinDefaultSection,
        kCsValidationRuleSection,
        kCsValidValuesSection,
        kDomainSection,
        kDomainPropValueSection,
        kErwinRelationshipSection,
        kRelPhysPropSection,
        kErwinEauSection,
        kEntityIndexSection,
        kIndexPhysicalPvSection,
        kIndexMemberSection,
        kIdxMbrPhysPvSection,
        kPhysicalObjectSection,
        kPhysObjPropValueSection,
        kSubjectSection,
        kDisplaySection,
        kColorSection,
        kFontSection,
        kTextBlockSection,
        kErwinDiagViewObjSection,
        kTemplateSection,
        kGlobalTemplateSection,
        kTableConstraintSection,
        kEntitySpTemplateSection,
    };
    return sections;
}

std::string ErxSectionText(std::string_view name, const std::vector<std::string>& columnLines,
                           const std::vector<std::string>& rows) {
    std::string text = StrCat("/*\r\nCREATE TABLE ", name, "\r\n");
    // The last column line ends in a comma too, and the closing parenthesis stands alone: A
    // INTEGER and B INTEGER give "(A INTEGER,", " B INTEGER," and ")".
    for (std::size_t i = 0; i < columnLines.size(); ++i) text += StrCat(i ? " " : "(", columnLines[i], ",\r\n");
    text += ")\r\n*/\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    return text + "\r\n";
}

ErxFile& ErxFile::Rows(const ErxSectionDef& section, std::vector<std::string> rows) {
    // Rows add up over the calls, in call order, and are not compared with the section's columns.
    std::vector<std::string>& kept = rows_[section.name.id];
    kept.insert(kept.end(), rows.begin(), rows.end());
    return *this;
}

ErxFile& ErxFile::Text(int32_t id, std::string_view text) {
    // The text goes in as it is, so a quote inside it is not doubled.
    return Rows(erx::kErwTextSection, {StrCat("1,", std::to_string(id), ",\"", text, "\"")});
}

ErxFile& ErxFile::Option(std::string_view name, int32_t value) {
    return Rows(erx::kDiagramOptionSection, {StrCat("1,\"", name, "\",\"", std::to_string(value), "\"")});
}

ErxFile& ErxFile::Drop(const ErxSectionDef& section) {
    // Dropping wins over rows given before or after it, since Contents looks here first.
    dropped_.insert(section.name.id);
    return *this;
}

std::string ErxFile::Contents() const {
    std::string text = "/* A model written for the tests */\r\n\r\n";
    for (const ErxSectionDef& section : ErxAllSections()) {
        if (dropped_.contains(section.name.id)) continue;
        std::vector<std::string> columns;
        for (const ErxColumnDef& column : section.columns) {
            columns.push_back(StrCat(column.name.wording, column.type == ErxType::Text
                                                              ? StrCat(" VARCHAR(", std::to_string(column.width), ")")
                                                              : std::string(" INTEGER")));
        }
        // A section without rows is still written, with its columns only.
        const auto found = rows_.find(section.name.id);
        text += ErxSectionText(section.name.wording, columns,
                               found == rows_.end() ? std::vector<std::string>() : found->second);
    }
    return text;
}

}  // namespace qv
