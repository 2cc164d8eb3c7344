/*
 * Finds which tables, views and references of one model are new or differ from those of another.
 * For each class, Counterparts indexes the other model's objects, Comparison looks up the match of
 * each object, and a function for the class decides whether the two are equal. Tables and views
 * must be done before references, because a reference also counts as changed when an object it
 * shows has changed. Comparing attribute values overwrites the program's shared variables, which
 * are set anew for each object.
 */
#include "engine/appgen/comparison.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/object_variables.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/attributes.h"
#include "engine/pdm/file.h"

namespace qv {
namespace {

// Values that differ only after this many characters count as equal.
constexpr std::size_t kComparedLength = 80;

// Empty both for a class that has no source code and for an object whose source code is blank, so
// callers treat the two alike.
std::string_view SourceCodeOf(const ObjHeader& object) {
    const auto* source = dynamic_cast<const PdmSource*>(&object);
    return source ? source->sourceCode.view() : std::string_view();
}

// The first object, in the other side's order, with the same source code where both have one, else the same code.
template <typename T>
class Counterparts {
public:
    // Keeps pointers to the listed objects, so these must outlive the index. Because try_emplace
    // leaves an existing entry alone, the first of several objects with the same key wins.
    explicit Counterparts(const ObjList<T>& others) {
        int32_t position = 0;
        for (T& other : others) {
            const std::string_view source = SourceCodeOf(other);
            if (!source.empty()) bySource_.try_emplace(std::string(source), Entry{&other, position});
            byCode_.try_emplace(std::string(other.Code()), Entry{&other, position});
            if (source.empty()) byCodeUnsourced_.try_emplace(std::string(other.Code()), Entry{&other, position});
            ++position;
        }
    }

    // Null when nothing matches. With a source code, both indexes are asked and the earlier
    // position wins: if object 0 has the same code and no source, and object 1 the same source,
    // object 0 is returned.
    T* Find(const ObjHeader& object) const {
        const std::string_view source = SourceCodeOf(object);
        if (source.empty()) return Lookup(byCode_, object.Code()).object;
        const Entry bySource = Lookup(bySource_, source);
        const Entry byCode = Lookup(byCodeUnsourced_, object.Code());
        if (!bySource.object) return byCode.object;
        return byCode.object && byCode.position < bySource.position ? byCode.object : bySource.object;
    }

private:
    struct Entry {
        T* object = nullptr;
        int32_t position = 0;
    };
    using Index = std::unordered_map<std::string, Entry>;

    static Entry Lookup(const Index& index, std::string_view key) {
        const auto found = index.find(std::string(key));
        return found == index.end() ? Entry{} : found->second;
    }

    Index bySource_;
    // For objects without a source code, which match by code whether or not the other side has a
    // source.
    Index byCode_;
    Index byCodeUnsourced_;  // Only these match an object that has a source code, and only by code.
};

// Each object's attribute values with its variables and constants in place, cut as values are stored.
std::string ComparedValue(const ExaAttributeSet* set, const ObjHeader& object, std::string_view name) {
    // A model without attributes gives empty text, so it equals only values that are empty too.
    if (!set) return {};
    // Must come before the expansion, which would otherwise use the variables of the object
    // handled before.
    AgnSetObjectVariables(object);
    const std::optional<std::string> value = ExaGetValueText(*set, object, name, ExaExpand::Yes);
    return std::string(StrTruncate(VarExpandText(value.value_or("")), kComparedLength));
}

// The definitions of the first object's model decide what is compared; an attribute that only the
// other model defines is not looked at.
bool AttributesEqual(const ObjHeader& object, const ObjHeader& counterpart) {
    const ExaAttributeSet* own = PdmRoot(object).attributes.get();
    if (!own) return true;
    const ExaAttributeSet* other = PdmRoot(counterpart).attributes.get();
    for (const ExaAttribute& definition : ExaLive(own->definitions)) {
        if (definition.objectType != object.Class().id) continue;
        if (ComparedValue(own, object, definition.name) != ComparedValue(other, counterpart, definition.name)) {
            return false;
        }
    }
    return true;
}

// The data type is compared without regard to case, so varchar(20) equals VARCHAR(20). Other
// properties of a column do not count.
bool ColumnsEqual(const PdmColumn& column, const PdmColumn& counterpart) {
    return column.Code() == counterpart.Code() && StrEqualNoCase(column.dataType, counterpart.dataType);
}

// Columns are matched in both directions, as one pass would miss a removal: with A and B here and
// A, B and C in the file, the first loop succeeds and the second fails on C. A mere change of
// order is no difference.
bool TablesEqual(const PdmTable& table, const PdmTable& counterpart) {
    if (table.Code() != counterpart.Code()) return false;
    const ObjList<PdmColumn> own = table.Columns();
    const ObjList<PdmColumn> others = counterpart.Columns();
    const Counterparts<PdmColumn> inFile(others);
    for (const PdmColumn& column : own) {
        const PdmColumn* match = inFile.Find(column);
        if (!match || !ColumnsEqual(column, *match)) return false;
    }
    const Counterparts<PdmColumn> inModel(own);
    for (const PdmColumn& column : others) {
        if (!inModel.Find(column)) return false;
    }
    return AttributesEqual(table, counterpart);
}

// Leaves out the leading and trailing text, so a change there alone does not make a view differ.
std::string QueryText(const PdmView& view) {
    return QryBuildSelectText(view.query, {.leadingText = false, .trailingText = false});
}

bool ViewsEqual(const PdmView& view, const PdmView& counterpart) {
    return view.Code() == counterpart.Code() && AttributesEqual(view, counterpart) &&
           QueryText(view) == QueryText(counterpart);
}

class Comparison {
public:
    Comparison(const PdmModel& model, const PdmModel& file) : model_(model) {
        // Filled before the references are compared, as DataObject looks up views by key.
        for (PdmView& view : MdlListOfClass<PdmView>(model)) viewsByKey_.try_emplace(view.key, &view);
        Compare<PdmTable>(file, [](const PdmTable& a, const PdmTable& b) { return TablesEqual(a, b); });
        Compare<PdmView>(file, [](const PdmView& a, const PdmView& b) { return ViewsEqual(a, b); });
        Compare<PdmReference>(file, [this](const PdmReference& a, const PdmReference& b) { return Equal(a, b); });
    }

    // Moves the list out, so it can be taken once.
    ObjList<> Take() { return std::move(changed_); }

private:
    // An object without a match is new and is added. Objects that exist only in `file` are never
    // reported.
    template <typename T, typename Equal>
    void Compare(const PdmModel& file, Equal equal) {
        const Counterparts<T> counterparts(MdlListOfClass<T>(file));
        for (T& object : MdlListOfClass<T>(model_)) {
            const T* match = counterparts.Find(object);
            if (!match || !equal(object, *match)) Add(object);
        }
    }

    // The list keeps the order of the result; the set answers quickly whether a reference's master
    // or detail is in it.
    void Add(ObjHeader& object) {
        changed_.Append(object);
        changedSet_.insert(&object);
    }

    // A reference's window shows its master and detail: it changes with them.
    const ObjHeader* DataObject(const PdmReference& reference, const Text& attribute, const ObjHeader* fallback) const {
        if (!model_.attributes) return fallback;
        const int32_t key = KfGetAttrInt(*model_.attributes, reference, attribute.wording, 0);
        const auto found = viewsByKey_.find(key);
        return key != 0 && found != viewsByKey_.end() ? found->second : fallback;
    }

    // If only the table ORDERS changed, a reference with ORDERS as its child is unequal too,
    // unless a view takes the child's place. A null master or detail is never in the set and so
    // counts as unchanged.
    bool Equal(const PdmReference& reference, const PdmReference& counterpart) const {
        if (reference.Code() != counterpart.Code() || !AttributesEqual(reference, counterpart)) return false;
        const ObjHeader* master = DataObject(reference, text::kAgnAttrMasterObject, reference.Parent());
        const ObjHeader* detail = DataObject(reference, text::kAgnAttrDetailObject, reference.Child());
        return !changedSet_.contains(master) && !changedSet_.contains(detail);
    }

    const PdmModel& model_;
    std::unordered_map<int32_t, PdmView*> viewsByKey_;
    ObjList<> changed_;
    std::unordered_set<const ObjHeader*> changedSet_;
};

}  // namespace

ObjList<> PdmListChangedObjects(const PdmModel& model, const PdmModel& file) {
    return Comparison(model, file).Take();
}

std::optional<ObjList<>> PdmListChangedObjects(const PdmModel& model, std::string_view path) {
    const std::unique_ptr<PdmModel> file = PdmReadModelFile(path);
    if (!file) return std::nullopt;
    // The result lists only objects of `model`, so the file's model can be released on return.
    return PdmListChangedObjects(model, *file);
}

}  // namespace qv
