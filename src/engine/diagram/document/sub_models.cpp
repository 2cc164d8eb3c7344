#include "engine/diagram/document/sub_models.h"

#include "engine/core/fields.h"
#include "engine/diagram/files/sections.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/diagram/symbols/synonyms.h"

namespace qv {
namespace {

SymList MainSymbolsOf(const ObjList<MdlModel>& subModels) {
    SymList symbols;
    for (const MdlModel& subModel : subModels) {
        for (const ObjHeader& member : MdlList(subModel)) {
            if (SymSymbol* symbol = ObjFindSymbol(member, MdlGetRoot(subModel))) symbols.emplace_back(symbol);
        }
    }
    return symbols;
}

// One copy of a selection into another diagram. The copies show the same objects.
class DiagramCopy {
public:
    explicit DiagramCopy(GedDocument& target) : target_(target) {}

    // Links come last, when their ends have their counterparts.
    SymList Run(const SymList& selection) {
        SymEach(selection, [&](const SymSymbol& symbol) { SubCopySymbol(symbol, target_.graph); });
        SymEach(selection, [&](const SymSymbol& symbol) { SubCopyLinks(symbol, target_.graph); });
        return copies_;
    }

private:
    SymSymbol* SymbolOfSameObject(const SymSymbol& symbol) const {
        return symbol.object ? ObjFindSymbolInGraph(*symbol.object, target_.graph) : nullptr;
    }

    SymSymbol* SubFindCounterpartSymbol(const SymSymbol* symbol) const {
        if (!symbol) return nullptr;
        const auto copy = counterparts_.find(symbol);
        return copy != counterparts_.end() ? copy->second : SymbolOfSameObject(*symbol);
    }

    std::unique_ptr<SymSymbol> NewCopy(const SymSymbol& symbol) {
        if (symbol.AsContainer()) return std::make_unique<GrpGroup>();
        SymSymbol* shown = SymbolOfSameObject(symbol);
        if (!shown) return symbol.Copy({target_, maps_});
        std::unique_ptr<SymSymbol> synonym =
            symbol.IsChained() ? SymCreateSynonym(target_, *shown, symbol.rect) : nullptr;
        if (synonym) {
            SymCopyAttributes(*synonym, symbol);
            synonym->display.Set(SymDisplay::InSubModel, target_.graph.IsSubGraph());
        }
        return synonym;
    }

    SymSymbol& Add(const SymSymbol& source, std::unique_ptr<SymSymbol> made, GrpContainer& into) {
        made->display.Clear(SymDisplay::Selected);
        SymAttachCopy(*made, target_.graph);
        SymSymbol& copy = GrpAddSymbol(into, std::move(made));
        counterparts_[&source] = &copy;
        if (&into == &target_.graph) copies_.emplace_back(&copy);
        return copy;
    }

    void SubCopySymbol(const SymSymbol& symbol, GrpContainer& into) {
        std::unique_ptr<SymSymbol> made = symbol.AsLink() ? nullptr : NewCopy(symbol);
        if (!made) return;
        GrpContainer* group = Add(symbol, std::move(made), into).AsContainer();
        if (!group) return;
        SymEach(GrpList(*symbol.AsContainer()), [&](const SymSymbol& member) { SubCopySymbol(member, *group); });
    }

    void SubCopyLinks(const SymSymbol& symbol, GrpContainer& into) {
        if (const LnkSymbol* link = symbol.AsLink()) SubCopyLinkSymbol(*link, into);
        if (!symbol.AsContainer()) return;
        GrpContainer& group = *counterparts_.at(&symbol)->AsContainer();
        SymEach(GrpList(*symbol.AsContainer()), [&](const SymSymbol& member) { SubCopyLinks(member, group); });
    }

    void SubCopyLinkSymbol(const LnkSymbol& link, GrpContainer& into) {
        SymSymbol* start = SubFindCounterpartSymbol(link.Start());
        SymSymbol* end = SubFindCounterpartSymbol(link.End());
        if (!start || !end || SymbolOfSameObject(link)) return;
        if (std::unique_ptr<SymSymbol> made = link.Copy({target_, maps_, false, start, end})) {
            LnkReattachLink(*Add(link, std::move(made), into).AsLink(), false);
        }
    }

    GedDocument& target_;
    OidMaps maps_;
    std::unordered_map<const SymSymbol*, SymSymbol*> counterparts_;
    SymList copies_;
};

void LoadSubModelId(MdlModel& subModel, int32_t stored) {
    if (stored == 0) return;
    MdlSetId(subModel, stored);
    MdlReserveId(subModel, stored);
}

// The project is the root's; a time of 0 leaves the sub-model its own.
template <auto Member>
constexpr Property kOfTheRoot{[](const MdlModel& model) { return MdlGetRoot(model).*Member; },
                              [](MdlModel& model, const auto& value) { model.*Member = value; }};
template <auto Member>
constexpr Property kTime{Member,
                         [](MdlModel& model, int64_t time) { model.*Member = time != 0 ? time : model.*Member; }};

constexpr auto kSubModels = MakeSection<MdlModel>(
    kSubModelSection, Field{kFlagsColumn, Property{ObjStoredFlags, ObjLoadFlags}, Digits{5}},
    Field{kIdColumn, Property{&ObjHeader::Id, LoadSubModelId}}, Field{"SUBM", &MdlModel::key}, kModelKeyField,
    kNameField, kCodeField, Field{"LABL", &MdlModel::label}, kDescriptionField, kAnnotationField,
    Field{"POID", kOfTheRoot<&MdlModel::projectId>}, Field{"PNAM", kOfTheRoot<&MdlModel::projectName>},
    Field{"PCOD", kOfTheRoot<&MdlModel::projectCode>}, Field{"USER", &MdlModel::author},
    Field{"VERS", &MdlModel::version}, Field{"CDAT", kTime<&MdlModel::created>, Digits{12}},
    Field{"MDAT", kTime<&MdlModel::modified>, Digits{12}}, Field{"ACCS", &MdlModel::isPrivate, Digits{5}},
    Field{"SMID", &MdlModel::sourceSubModel}, kNumberField);

struct Membership {
    ObjFlags flags;
    int32_t objectId = 0;
    ObjHeader* object = nullptr;
    int32_t modelKey = 0;
    int32_t subModelKey = 0;
    int32_t number = 0;
};

constexpr auto kMemberships = MakeSection<Membership>(
    kSubModelObjectSection, Field{kFlagsColumn, &Membership::flags, Digits{5}}, Field{kIdColumn, &Membership::objectId},
    Field{"SUBO", &Membership::object}, Field{"MODL", &Membership::modelKey}, Field{"SUBM", &Membership::subModelKey},
    Field{"NUMR", &Membership::number});

bool IsMembershipStored(const ObjHeader& object) {
    return object.Class().inSubModels && object.Class().saveMembership;
}

// Files tell sub-models apart by key alone, and a new one may have been given a key that a loaded one holds.
void MakeKeyUnique(MdlModel& subModel) {
    int32_t highest = 0;
    bool taken = false;
    for (const MdlModel& other : MdlSubModels(subModel, Deleted::Include)) {
        highest = std::max(highest, other.key);
        taken = taken || (&other != &subModel && other.key == subModel.key);
    }
    if (taken && highest < std::numeric_limits<int32_t>::max()) subModel.key = highest + 1;
}

}  // namespace

MdlModel& SubCreate(MdlModel& parent, std::unique_ptr<MdlModel> subModel) {
    MdlModel& created = MdlAttachSubModel(parent, std::move(subModel));
    MakeKeyUnique(created);
    created.projectId = parent.projectId;
    created.projectName = parent.projectName;
    created.projectCode = parent.projectCode;
    if (created.author.empty()) created.author = parent.author;
    GrpEnsureGraph(created);
    MdlSetModified(MdlGetRoot(parent));
    return created;
}

void SubDelete(MdlModel& subModel) {
    if (!MdlIsSubModel(subModel)) return;
    const GrpGraph* graph = GrpGraphOf(subModel);
    if (graph && graph->document && graph->document->frontEnd) graph->document->frontEnd->Close();
    subModel.diagram.reset();
    for (const ObjHeader& member : MdlList(subModel, Deleted::Include)) SubRemoveObject(subModel, member);
    MdlSetModified(MdlGetRoot(subModel));
    if (ObjCanFree(subModel)) {
        MdlDetachSubModel(subModel);
    } else {
        subModel.flags.Set(ObjFlag::Deleted);
    }
}

MdlModel& MdlFindSubModelByName(MdlModel& model, std::string_view name) {
    for (MdlModel& subModel : MdlSubModels(model)) {
        if (subModel.Name() == name) return subModel;
    }
    return model;
}

void SubShowSymbols(const ObjList<MdlModel>& subModels) {
    SymEach(MainSymbolsOf(subModels), SymShow);
}

void SubHideSymbols(const ObjList<MdlModel>& subModels) {
    SymEach(MainSymbolsOf(subModels), SymHide);
}

void SubSelectSymbols(GedDocument& main, const ObjList<MdlModel>& subModels) {
    GedDeselectAll(main);
    SymList symbols = MainSymbolsOf(subModels);
    std::erase_if(symbols, [&](Handle<SymSymbol> symbol) { return symbol->Parent() != &main.graph; });
    GrpSelect(symbols);
}

std::vector<const ObjClassDesc*> SubEligibleClasses(std::string_view family, int32_t notation) {
    std::vector<const ObjClassDesc*> classes;
    std::ranges::copy_if(ClsTable(), std::back_inserter(classes), [&](const ObjClassDesc* desc) {
        return desc->inSubModels && desc->family == family &&
               (notation == 0 || desc->notation == 0 || desc->notation == notation);
    });
    return classes;
}

bool SubSetMembers(MdlModel& subModel, const ObjList<>& members) {
    const ObjSet wanted(members);
    bool changed = false;
    for (ObjHeader& member : MdlList(subModel)) {
        if (!wanted.Contains(member)) changed |= GedRemoveObjectFromModel(subModel, true, member, true);
    }
    for (const ObjHeader& member : members) {
        if (!MdlHasOwnObject(subModel, member)) changed |= SubAddObject(subModel, member);
    }
    if (changed) MdlSetModified(subModel);
    return changed;
}

void SubCopyDiagram(GedDocument& target, GedDocument& source, bool move) {
    GedUndoClearAll(source);
    const SymList selection = GrpCollectSelection(source.graph);
    if (selection.empty() || &target == &source) return;
    const GeoRect occupied = target.graph.GetBounds();
    GedDeselectAll(source);
    GedDeselectAll(target);

    const SymList copies = DiagramCopy(target).Run(selection);
    DgsPlaceGroup(occupied, copies);
    GrpSelect(copies);
    if (target.frontEnd) target.frontEnd->ShowAll();
    if (move) SymEach(selection, GedRemoveSymbol);
}

bool SubWriteSubModels(FilStream& stream, const MdlModel& model) {
    const ObjList<MdlModel> subModels = MdlSubModels(model, Deleted::Include);
    int32_t number = 0;
    for (MdlModel& subModel : subModels) subModel.number = ++number;
    return subModels.empty() || TblWriteSection(stream, kSubModels, subModels);
}

bool SubWriteSubModelObjects(FilStream& stream, const MdlModel& model) {
    const ObjList<MdlModel> subModels = MdlSubModels(model, Deleted::Include);
    std::vector<Membership> rows;
    for (const MdlModel& subModel : subModels) {
        for (ObjHeader& member : MdlList(subModel, Deleted::Include)) {
            if (!IsMembershipStored(member)) continue;
            const auto number = static_cast<int32_t>(rows.size() + 1);
            rows.push_back({member.flags, member.Id(), &member, MdlGetRoot(model).key, subModel.key, number});
        }
    }
    return subModels.empty() || TblWriteSection(stream, kMemberships, rows);
}

bool SubReadSubModels(FilStream& stream, MdlModel& model, const std::function<std::unique_ptr<MdlModel>()>& newModel) {
    OidMaps none;
    for (TblSectionReader row(stream, kSubModels, none); row.Next();) row.Load(MdlAttachSubModel(model, newModel()));
    return !stream.Failed();
}

bool SubReadSubModelObjects(FilStream& stream, MdlModel& model, OidMaps& maps) {
    std::unordered_map<int32_t, MdlModel*> byKey;
    for (MdlModel& subModel : MdlSubModels(model)) byKey.try_emplace(subModel.key, &subModel);
    for (TblSectionReader row(stream, kMemberships, maps); row.Next();) {
        Membership membership;
        row.Load(membership);
        const auto subModel = byKey.find(membership.subModelKey);
        if (subModel != byKey.end() && membership.object && IsMembershipStored(*membership.object)) {
            SubAddObject(*subModel->second, *membership.object);
        }
    }
    return !stream.Failed();
}

bool SubSkipSections(FilStream& stream) {
    bool skipped = false;
    while (const std::optional<std::string> name = TblReadNextTableName(stream)) {
        if (*name != kSubModelSection && *name != kSubModelObjectSection) {
            TblRewindToTable(stream);
            break;
        }
        TblSkipTable(stream, *name);
        skipped = true;
    }
    return skipped;
}

}  // namespace qv
