// The state of one ERX import, made by the import command and passed down to every section reader: the file, the
// target model and document, what the file's options say, and the indexes through which later sections find what
// earlier ones made. Entries refer to model objects without owning them; the objects keep their own ids throughout.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/dbms/definition.h"
#include "engine/diagram/document/document.h"
#include "engine/diagram/drawing/font.h"
#include "engine/exattr/kf_styles.h"
#include "engine/import/reader.h"
#include "engine/modelkit/data_model.h"

namespace qv {

// Entries under the file's ids. Adding never replaces: a look-up finds the entry added first.
template <typename Entry>
class ErxIdIndex {
public:
    Entry& Add(int32_t id, Entry entry) {
        Entry& added = entries_.emplace_back(id, std::move(entry)).second;
        first_.try_emplace(id, &added);
        return added;
    }
    Entry* Find(int32_t id) const {
        const auto found = first_.find(id);
        return found == first_.end() ? nullptr : found->second;
    }
    // In the order in which they were added.
    std::deque<std::pair<int32_t, Entry>>& Entries() { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    std::deque<std::pair<int32_t, Entry>> entries_;
    std::unordered_map<int32_t, Entry*> first_;
};

struct ErxRuleEntry {
    int32_t clientType = 0;
    std::string valuesText;  // Lines of a value, a tab and its label, joined by CR LF.
    BusinessRule* rule = nullptr;
    KfValidRule* toolRule = nullptr;  // The development tool's rule, in its edition.
};

// What a domain tells the development tool, in its edition. -1 and empty are not set, and come from the parent.
struct ErxKfDomainAttributes {
    int32_t editStyleId = -1;  // PHYSICAL_OBJECT_ID of the edit style.
    int32_t height = -1;       // In the file's units.
    int32_t formatId = -1;
    int32_t width = -1;
    int32_t dataJustify = -1;  // 23 left, 24 right, 25 center.
    int32_t labelJustify = -1;
    int32_t headerJustify = -1;
    int32_t bitmap = -1;          // 89: shown as a bitmap.
    int32_t textCase = -1;        // 27 upper, 28 lower.
    int32_t initialValueId = -1;  // DEFAULT_ID of the default whose client value is the initial value.
    std::string comment;
    std::string header;
    std::string label;
};

// An edit style of the file: its head row and the fixed rows 2 and 3, once its kind has made them.
struct ErxKfStyleEntry {
    KfEditStyle* head = nullptr;
    KfEditStyle* second = nullptr;
    KfEditStyle* third = nullptr;
};

struct ErxDefaultEntry {
    std::string serverValue;  // At most 30 characters.
    std::string clientValue;  // At most 80.
};

struct ErxAttributeEntry {
    int32_t attributeId = 0;
    int32_t relationshipId = 0;
    std::string name;  // The role name, else the base name.
    std::string baseName;
    ObjHeader* dataItem = nullptr;  // The data item or column that the attribute made or joined.
};

struct ErxEntityEntry {
    ObjHeader* object = nullptr;  // The entity or table.
    std::vector<ErxAttributeEntry> attributes;
    // A table's attribute entries by ATTRIBUTE_ID: the first, and the first of each relationship.
    std::unordered_map<int32_t, std::size_t> firstOfAttribute;
    std::unordered_map<int64_t, std::size_t> firstOfRelationship;
    std::unordered_map<std::string, std::size_t> byName;
};

struct ErxDomainEntry {
    int32_t id = 0;
    int32_t parentId = 0;  // 0 for a root domain, which only lends its properties.
    int32_t flags = 0;
    std::string name;
    std::string code;
    std::string domainType;
    std::string columnName;
    std::string definition;
    std::string dataType;
    int32_t length = 0;
    int32_t precision = 0;
    bool notNull = false;
    bool notNullSet = false;  // The domain sets notNull itself.
    bool resolved = false;
    ObjHeader* result = nullptr;  // The model domain that the entry stands for.
    const ErxDefaultEntry* defaultValue = nullptr;
    const ErxRuleEntry* rule = nullptr;
    ErxKfDomainAttributes kf;
};

struct ErxSubtypeEntry {
    int32_t subtypeId = 0;
    std::string discriminator;
    ObjHeader* inheritance = nullptr;  // Conceptual.
    ObjHeader* supertype = nullptr;    // Physical: the table of the category's parent entity.
};

// A subtype relationship of the conceptual import: an inheritance root or an inheritance link.
struct ErxLinkEntry {
    int32_t relationshipId = 0;
    ObjHeader* object = nullptr;
};

struct ErxDisplayEntry {
    int32_t subjectId = 0;
    int32_t displayId = 0;
    MdlModel* model = nullptr;
};

struct ErxTextBlockEntry {
    int32_t id = 0;
    std::string text;
};

enum class ErxImportKind { Conceptual, Physical };

struct ErxImportContext;
// Turns a resolved domain entry into a model domain; false only when none can be made.
using ErxDomainMaker = bool (*)(ErxImportContext& context, ErxDomainEntry& entry);

struct ErxImportContext {
    ErxImportContext(std::string_view text, ErxImportKind importKind, GedDocument& target)
        : file(text), kind(importKind), document(target), model(static_cast<DataModel&>(MdlGetRoot(target.model))) {}

    // Nothing when the file lacks the section.
    std::optional<ErxSection> Open(const ErxSectionDef& section) {
        return ErxSection::Open(file, section, &texts, &faults);
    }
    // The text that a column of text ids names; empty for an unknown id.
    std::string TextOf(const ErxRow& row, const Text& column) const;
    bool OfTarget(std::string_view targetSystem) const { return targetSystem == targetCode; }

    std::string_view file;
    ErxImportKind kind;
    GedDocument& document;
    DataModel& model;  // The root.
    ErxDomainMaker makeDomain = nullptr;

    std::optional<DbmDefinition> typeContext;  // Conceptual: maps the file's types to conceptual ones.
    std::string targetCode;
    int32_t targetVersion = -1;
    bool shadowOn = false;
    int32_t textColorId = 0;

    ErxFaults faults;
    ErxTextIndex texts;
    ErxIdIndex<ErxRuleEntry> rules;
    ErxIdIndex<ErxDefaultEntry> defaults;
    ErxIdIndex<ErxEntityEntry> entities;
    std::unordered_map<const ObjHeader*, ErxEntityEntry*> entryOfObject;
    ErxIdIndex<ObjHeader*> relationships;
    ErxIdIndex<Color> colors;
    ErxIdIndex<FntSpec> fonts;
    ErxIdIndex<ErxDomainEntry> domains;

    std::vector<ErxSubtypeEntry> subtypes;
    std::vector<ErxLinkEntry> links;
    std::vector<ErxDisplayEntry> displays;
    std::vector<ErxTextBlockEntry> textBlocks;

    // Physical: tablespaces and storages by PHYSICAL_OBJECT_ID, indexes and alternate keys by INDEX_ID.
    std::unordered_map<int32_t, ObjHeader*> physicalObjects;
    std::unordered_map<int32_t, std::vector<ObjHeader*>> keys;

    // The development tool's edition: display formats and edit styles by PHYSICAL_OBJECT_ID.
    ErxIdIndex<KfFormat*> kfFormats;
    ErxIdIndex<ErxKfStyleEntry> kfEditStyles;

    // The next suffix that making a text unique tries, by class and text.
    std::unordered_map<std::string, int32_t> nextSuffix;
};

ObjHeader* ErxEntityObject(const ErxImportContext& context, int32_t entityId);
// The object of an entity that a row of the section names; null, said at the row's line, when the file has no such
// entity.
ObjHeader* ErxNamedEntity(const ErxImportContext& context, const ErxSection& section, int32_t entityId);
ErxSubtypeEntry* ErxFindSubtype(ErxImportContext& context, int32_t subtypeId);
ErxDisplayEntry* ErxFindDisplay(ErxImportContext& context, int32_t subjectId, int32_t displayId);

}  // namespace qv
