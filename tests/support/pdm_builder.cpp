/*
 * Builds models for tests from codes, so that a schema takes a few chained calls. Parts name each
 * other by code and are looked up at once, so tables come before the references and views that use
 * them, and columns before their indexes and alternate keys. A code that is not found throws
 * std::invalid_argument. PdmCodesOf and PdmDescribe turn the result into one line of text to
 * compare.
 */
#include "support/pdm_builder.h"

#include "engine/core/strings.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/references.h"

namespace qv {
namespace {

template <typename T>
T& Existing(T* object, std::string_view code) {
    if (!object) throw std::invalid_argument(StrCat("the model has no ", code));
    return *object;
}

PdmColumn& ColumnOf(const PdmTable& table, std::string_view code) {
    return Existing(table.FindColumn(code), code);
}

PdmTable& TableOf(const PdmModel& model, std::string_view code) {
    return Existing(MdlFindObjectByCode<PdmTable>(model, code), code);
}

void SetType(ValueSpec& values, std::string_view type) {
    const TypParts parts = TypParseTypeText(type);
    values.dataType = type;
    values.length = parts.length;
    values.precision = parts.precision;
}

PdmIndex& AddIndex(PdmTable& table, std::string_view code, PdmCodes columns) {
    PdmIndex& index = PdmNamed(PdmCreateIndex(table), code);
    for (const std::string_view column : columns) PdmCreateIndexColumn(index, ColumnOf(table, column));
    return index;
}

void AppendWord(std::string& text, std::string_view word) {
    text += StrCat(text.empty() ? "" : " ", word);
}

}  // namespace

PdmTableBuilder& PdmTableBuilder::Column(std::string_view code, std::string_view type) {
    // Mandatory, Default and InDomain work on last_, which is set here, so they have to follow the
    // Column or Key that they are about. Indexes, alternate keys and row counts leave it alone.
    last_ = &PdmNamed(PdmCreateColumn(table_), code);
    SetType(*last_, type);
    return *this;
}

PdmTableBuilder& PdmTableBuilder::Key(std::string_view code, std::string_view type) {
    Column(code, type).last_->primary = true;
    return Mandatory();
}

PdmTableBuilder& PdmTableBuilder::Mandatory() {
    last_->mandatory = true;
    return *this;
}

PdmTableBuilder& PdmTableBuilder::Default(std::string_view value) {
    last_->EditChecks().defaultValue = value;
    return *this;
}

PdmTableBuilder& PdmTableBuilder::InDomain(PdmDomain& domain) {
    last_->domain = &domain;
    // Takes the domain's values as they are now, in place of the type that Column set, so the
    // domain has to be complete before this call.
    last_->Values() = domain.Values();
    return *this;
}

PdmTableBuilder& PdmTableBuilder::Index(std::string_view code, PdmCodes columns) {
    AddIndex(table_, code, columns);
    return *this;
}

PdmTableBuilder& PdmTableBuilder::UniqueIndex(std::string_view code, PdmCodes columns) {
    AddIndex(table_, code, columns).unique = true;
    return *this;
}

PdmTableBuilder& PdmTableBuilder::AltKey(std::string_view code, PdmCodes columns) {
    PdmAltKey& key = PdmNamed(PdmCreateAltKey(table_), code);
    for (const std::string_view column : columns) PdmCreateAltKeyColumn(key, ColumnOf(table_, column));
    return *this;
}

PdmTableBuilder& PdmTableBuilder::Rows(int32_t count) {
    table_.rowCount = count;
    return *this;
}

PdmTableBuilder PdmBuilder::Table(std::string_view code) {
    // A known code continues the existing table instead of making a second one. The builder is
    // given the table alone, so add a column before calling Mandatory or the like.
    PdmTable* existing = MdlFindObjectByCode<PdmTable>(model_, code);
    return PdmTableBuilder(existing ? *existing : PdmNamed(PdmCreateTable(model_), code));
}

PdmColumn& PdmBuilder::Column(std::string_view table, std::string_view code) const {
    return ColumnOf(TableOf(model_, table), code);
}

PdmDomain& PdmBuilder::Domain(std::string_view code, std::string_view type) {
    PdmDomain& domain = PdmNamed(PdmCreateDomain(model_), code);
    SetType(domain, type);
    return domain;
}

PdmView& PdmBuilder::View(std::string_view code, std::string_view selectText, PdmCodes tables) {
    PdmView& view = PdmNamed(PdmCreateView(model_), code);
    view.query = QryParseSelectText(selectText);
    // The tables are taken from the list, in its order, and not compared with the query text.
    for (const std::string_view table : tables) view.objects.Append(TableOf(model_, table));
    return view;
}

PdmReference& PdmBuilder::NewReference(std::string_view parent, std::string_view child) {
    PdmReference& reference = PdmCreateReference(TableOf(model_, parent), TableOf(model_, child));
    // For parent CUSTOMER and child ORDERS the code starts as FK_ORDERS_CUSTOMER. A second
    // reference between the same two tables would repeat it, hence the call that makes it unique.
    MdlMakeCodeUnique(PdmNamed(reference, StrCat("FK_", child, "_", parent)), true);
    return reference;
}

PdmReference& PdmBuilder::Reference(std::string_view parent, std::string_view child) {
    PdmReference& reference = NewReference(parent, child);
    PdmMigrateReferenceKeys(reference, true);
    return reference;
}

PdmReference& PdmBuilder::Reference(std::string_view parent, std::string_view child, PdmCodes childColumns) {
    PdmReference& reference = NewReference(parent, child);
    const std::vector<PdmColumn*> key = reference.Parent()->PrimaryKey().Pointers();
    std::size_t position = 0;
    // Pairs by position: with the parent key A, B and the child columns X, Y it joins A to X and B
    // to Y. More child columns than key columns make at() throw; fewer leave the rest of the key
    // unjoined.
    for (const std::string_view code : childColumns) {
        PdmColumn& column = ColumnOf(*reference.Child(), code);
        column.foreign = true;
        PdmJoinColumns(reference, *key.at(position++), column);
    }
    return reference;
}

std::string PdmBuilder::Describe(std::string_view table) const {
    return PdmDescribe(TableOf(model_, table));
}

std::string PdmCodesOf(const ObjList<>& objects) {
    std::string text;
    for (const ObjHeader& object : objects) AppendWord(text, object.Code());
    return text;
}

std::string PdmDescribe(const PdmTable& table) {
    std::string text;
    for (const PdmColumn& column : table.Columns()) {
        const char* marks = column.primary ? (column.foreign ? "<pk,fk>" : "<pk>") : (column.foreign ? "<fk>" : "");
        AppendWord(text, StrCat(column.Code(), marks));
    }
    return text;
}

std::string PdmDescribe(const PdmReference& reference) {
    // Gives text such as "CUSTOMER>ORDERS ID=CUST_ID", the parent's side first in both parts.
    std::string text = StrCat(reference.Parent()->Code(), ">", reference.Child()->Code());
    for (const PdmJoinedColumns& joined : reference.JoinedColumns()) {
        AppendWord(text, StrCat(joined.parent.Code(), "=", joined.child.Code()));
    }
    return text;
}

void PdmFillLargeModel(PdmModel& model, int tables, int columns) {
    constexpr int kChildrenOfEach = 3;
    const auto codeOf = [](int table) { return "T" + std::to_string(table); };
    PdmBuilder db(model);
    for (int n = 1; n <= tables; ++n) {
        PdmTableBuilder table = db.Table(codeOf(n));
        table.Key(codeOf(n) + "_ID");
        // Tables 2 to 4 get parent 1, tables 5 to 7 parent 2, and so on. The parent's number is
        // lower than n, so its table and key exist already.
        if (n > 1) db.Reference(codeOf((n - 2) / kChildrenOfEach + 1), codeOf(n));
        // The table's own key counts as column 1 and the key that comes from the parent as column
        // 2, so a child starts at 3 and the first table at 2. With columns 5, both end up with
        // five.
        for (int c = n > 1 ? 3 : 2; c <= columns; ++c) table.Column("COLUMN_" + std::to_string(c), "varchar(30)");
    }
    PdmGenerateKeyIndexes(model, 0);
}

}  // namespace qv
