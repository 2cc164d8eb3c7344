// The two model reports, conceptual ("cdm") and physical ("pdm"): which sections and card options a report holds, the
// page bands it hands to the engine, and the objects chosen for each card. Both kinds keep one settings record each for
// the program run, of one class; a table of fields per kind says, for every switch, its key in the kind's settings
// file, its value when the key is missing and after Default, and the check box that shows it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/bounded_text.h"
#include "engine/core/model.h"
#include "engine/report/engine.h"
#include "engine/report/report_types.h"

namespace qv {

enum class RptModelKind { Conceptual, Physical };

// The card sections of both kinds; each kind has some of them.
enum class RptCard : int32_t {
    Rule,
    Domain,
    DataItem,
    Entity,
    Association,
    Relationship,
    Inheritance,
    Column,
    Table,
    Reference,
    View,
    Trigger,  // Chosen by their tables.
    Procedure,
    Tablespace,
    Storage,
};
inline constexpr std::size_t kRptCardCount = 15;

// The objects chosen with a card's "&List ..." button: only they get a card. None chosen: every object of the card's
// kind. The handles turn null when an object goes, and a report drops what is deleted.
using RptCardSelection = std::optional<ObjList<>>;
// What a root model window keeps between reports, by card.
using RptCardSelections = std::array<RptCardSelection, kRptCardCount>;

// The options of one card section. The names say what they switch on the cards that have them.
struct RptCardOptions {
    bool section = false;    // The card section is written.
    bool pageBreak = false;  // Every card on a page of its own, its object named in the page header.
    bool rules = false;      // The object's business rules.
    bool description = false;
    bool annotation = false;
    bool checks = false;              // Check parameters; on entity and table cards those of each attribute or column.
    bool extendedAttributes = false;  // The object's extended attribute values.
    bool reference = false;           // Where the object is used, or what it refers to.
    bool clientExpression = false;    // Of a rule.
    bool serverExpression = false;
    bool members = false;  // An entity's attributes, a table's columns.
    bool memberRules = false;
    bool memberDescriptions = false;
    bool memberAnnotations = false;
    bool indexes = false;          // A table's.
    bool userDefinedOnly = false;  // Only the triggers that a table has of its own.
};

// The sections that are no cards.
struct RptSections {
    bool titlePage = false;
    bool contents = false;
    bool graphics = false;
    bool graphicsOnePage = true;  // Each diagram as one picture; else one picture per printed page.
    bool modelCard = false;
    bool ruleList = false;
    bool domainList = false;
    bool dataItemList = false;
    bool entityList = false;
    bool associationList = false;  // Read and written, never shown or reported.
    bool relationshipList = false;
    bool columnList = false;
    bool tableList = false;
    bool indexList = false;
    bool viewList = false;
    bool triggerList = false;
    bool procedureList = false;
    bool notes = false;  // The list of annotations.
    bool extendedAttributes = false;
    bool constantList = false;
    bool attributeCards = false;
    bool valueCards = false;
};

class RptModelSettings {
public:
    explicit RptModelSettings(RptModelKind kind);  // At the kind's defaults.

    RptModelKind Kind() const { return kind_; }
    RptCardOptions& Card(RptCard card) { return cards[static_cast<std::size_t>(card)]; }
    const RptCardOptions& Card(RptCard card) const { return cards[static_cast<std::size_t>(card)]; }
    RptCardSelection& Selection(RptCard card) { return selections[static_cast<std::size_t>(card)]; }
    const RptCardSelection& Selection(RptCard card) const { return selections[static_cast<std::size_t>(card)]; }

    std::string header;  // Band definitions, with \t, \l and %VAR%, at most 131 characters.
    std::string footer;
    bool globalModel = true;  // Else the sub-model of that name is reported.
    NameText subModelName;
    RptSections sections;
    std::array<RptCardOptions, kRptCardCount> cards{};
    RptCardSelections selections;

private:
    RptModelKind kind_;
};

// The settings of each kind, made at their defaults on first use; they last for the program run.
RptModelSettings& RptGetCdmSettings();
RptModelSettings& RptGetPdmSettings();

// Where a switch lives in the settings: a section, or an option of a card.
struct RptFlagMember {
    bool RptSections::* section = nullptr;
    RptCard card = RptCard::Rule;
    bool RptCardOptions::* option = nullptr;

    bool& Of(RptModelSettings& settings) const {
        return section ? settings.sections.*section : settings.Card(card).*option;
    }
    bool Of(const RptModelSettings& settings) const { return Of(const_cast<RptModelSettings&>(settings)); }
};

// The dialogs that show the switches: the report dialog of the kind, a card's options dialog, or the extended
// attribute options.
inline constexpr int32_t kRptCdmReportDialog = 315;
inline constexpr int32_t kRptPdmReportDialog = 413;
inline constexpr int32_t kRptExtAttrDialog = 216;

struct RptFlagField {
    std::string_view key;  // In the kind's settings file.
    bool missing;          // When the key is missing.
    bool byDefault;        // After the Default button.
    int32_t dialog;
    int32_t checkBox;  // 0: no dialog shows it.
    RptFlagMember member;
};

// Every switch of the kind, in the order of its settings file.
std::span<const RptFlagField> RptFlagFields(RptModelKind kind);

// One card section: how the report dialog starts it and the options dialog that edits it.
struct RptCardRow {
    RptCard card;
    std::string_view title;  // "Entity Card"
    int32_t sectionBox;      // In the report dialog.
    int32_t optionsButton;   // The "..." button beside it.
    int32_t optionsDialog;
    ClassId listClass;  // The objects offered by "&List ..."; 0: the dialog has no such button.
};
std::span<const RptCardRow> RptCardRows(RptModelKind kind);

// The Default button: every switch as the table says, the kind's own band definitions, the whole model, and no
// selections.
void RptResetModelSettings(RptModelSettings& settings);

// The band definitions and the one-page flag go to the engine when a report is prepared, and come back from it when
// the dialog is read, since the engine's dialogs change them.
void RptGiveEngineSettings(const RptModelSettings& settings, RptSettings& engine);
void RptTakeEngineSettings(RptModelSettings& settings, const RptSettings& engine);

// A model report kind over its settings file. Reading a type hands its band definitions to the engine.
class RptModelReport final : public RptKind {
public:
    RptModelReport(RptModelSettings& settings, RptSettings& engine) : settings_(settings), engine_(engine) {}

    std::string_view Name() const override;
    void ReadType(std::string_view file, std::string_view type) override;
    void WriteType(std::string_view file, std::string_view type) const override;
    void DeleteType(std::string_view file, std::string_view type) const override;

    RptModelSettings& Settings() const { return settings_; }

private:
    RptModelSettings& settings_;
    RptSettings& engine_;
};

// Drops from every selection what is gone or deleted, and for the cards of objects that sub-models hold, what the
// reported model does not hold; then sorts each as the report type says. The lists keep that order afterwards.
void RptPrepareSelections(RptModelSettings& settings, const MdlModel& reported, ObjSortKey key);

// The model a report is about: the root with "Global Model", else the root's sub-model of that name, else the
// window's own model.
MdlModel& RptReportedModel(const RptModelSettings& settings, MdlModel& windowModel);

}  // namespace qv
