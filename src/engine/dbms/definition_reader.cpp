// Reads definition files. A line is "Keyword = value"; "#" starts a comment and "##" a line that begins with "#". A
// text of several lines starts below a keyword without a value and runs to the next comment.
#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/dbms/catalog.h"
#include "engine/dbms/definition.h"
#include "engine/dbms/texts.h"

namespace qv {
namespace {

using Def = DbmDefinition;

// The value of a file's Product keyword must equal one of these, apart from case.
// DbmParseDefinition refuses a file without such a line, and FindDbmsName finds no name in one.
constexpr std::string_view kProducts[] = {"VXT*Vantelor", "Q-Vantelor", "NovaVantelor"};

// How far into a file its product and its DBMS name are looked for.
constexpr int kHeadLines = 101;

// A cursor over the bytes of a file, which it views and does not own, so the bytes must outlive it
// and the lines it returns. A copy moves on by itself. Value readers take it by reference, so the
// lines they consume are gone for the loop that called them.
class LineReader {
public:
    // Without an end mark find gives npos, and substr then takes all the bytes. With one, the mark
    // and whatever follows it are ignored.
    explicit LineReader(std::string_view bytes) : rest_(bytes.substr(0, bytes.find(FilStream::kEndMark))) {}

    // The loops must ask this, since Next gives nothing for a comment as well as at the end.
    bool AtEnd() const { return rest_.empty(); }

    // Nothing for a comment, and at the end.
    std::optional<std::string_view> Next() {
        // An empty line is returned as an empty text, not as nothing. That difference lets a block
        // contain empty lines and still end at a comment.
        if (AtEnd()) return std::nullopt;
        std::string_view line = rest_.substr(0, rest_.find('\n'));
        // Moves past the line and its line feed, before the trimming below changes line.size().
        // The minimum serves a last line without a line feed, where size() + 1 would be one more
        // than what is left.
        rest_.remove_prefix(std::min(line.size() + 1, rest_.size()));
        while (!line.empty() && static_cast<uint8_t>(line.back()) <= ' ') line.remove_suffix(1);
        // Must come before the test for a comment, which would match too: "##temp" is the text
        // line "#temp", while "#temp" is a comment.
        if (line.starts_with("##")) return line.substr(1);
        return line.starts_with('#') ? std::nullopt : std::optional(line);
    }

    // Nothing for any other line.
    std::optional<StrKeyValue> NextKeywordLine() { return StrSplitKeyValue(Next().value_or("")); }

private:
    // What has not been read yet. It shrinks from the front with each line.
    std::string_view rest_;
};

// The kinds of value. Each takes what follows the "=", and may read the lines below.

bool IsOurProduct(std::string_view name) {
    return std::ranges::any_of(kProducts, [&](std::string_view product) { return StrEqualNoCase(product, name); });
}

// A foreign product leaves the member as it was, so that an empty product after reading means that
// no line named one of ours.
void ReadProduct(std::string& product, std::string_view value, LineReader&) {
    if (IsOurProduct(value)) product = value;
}

// Takes the keyword's own line only. Lines below it go back to the loop in ReadKeywords, which
// looks for keywords in them.
void ReadText(std::string& text, std::string_view value, LineReader&) {
    text = StrFromOem(value);
}

// Drops the first and the last character, whatever they are. The quotes keep blanks at the end of
// the value, which LineReader would trim: the four characters of " -" with its quotes give a blank
// and a hyphen. A value too short for two quotes is empty.
void ReadQuotedText(std::string& text, std::string_view value, LineReader&) {
    text = value.size() < 2 ? "" : StrFromOem(value.substr(1, value.size() - 2));
}

// A value on the keyword's line is the whole text, and nothing below is read. Otherwise every line
// up to the next comment belongs to it, including empty lines and lines that look like "Keyword =
// value". A block therefore needs a comment after it, or it takes in the keywords that follow.
void ReadBlock(std::string& text, std::string_view value, LineReader& lines) {
    std::string block(value);
    if (value.empty()) {
        // Empty for the first line and CR LF from the second on, because exchange returns the old
        // value while it stores the new one. Lines "a", "" and "b" become a, CR LF, CR LF, b, with
        // no break at either end.
        std::string_view separator;
        while (const auto line = lines.Next()) block.append(std::exchange(separator, kLineBreak)).append(*line);
    }
    // Empty lines alone would leave a text of line breaks. It is made empty, since an empty text
    // is what counts as absent, for instance in CanGenerate.
    text = TxtIsBlank(block) ? "" : StrFromOem(block);
}

// Words parted by blanks, on as many lines as they take.
void ReadWords(std::vector<std::string>& words, std::string_view value, LineReader& lines) {
    // The words are views into the local squeezed text, so each is copied into the vector before
    // that text goes away.
    const auto take = [&](std::string_view line) {
        const std::string squeezed = StrSqueezeBlanks(line);
        for (const std::string_view word : StrSplit(squeezed, " ")) {
            if (!word.empty()) words.emplace_back(word);
        }
    };
    // A repeated keyword replaces the earlier list, unlike ReadList, which adds to it.
    words.clear();
    take(value);
    if (value.empty()) {
        while (const auto line = lines.Next()) take(*line);
    }
    // Sorting comes first because unique only compares neighbours. It must ignore case as `same`
    // does: "Select FROM select" sorts with FROM first and the two spellings of select side by
    // side, and one of these is then dropped. Which spelling stays is not fixed, as the sort is
    // not stable.
    const auto less = [](std::string_view a, std::string_view b) { return StrCompareNoCase(a, b) < 0; };
    std::ranges::sort(words, less);
    const auto same = [](std::string_view a, std::string_view b) { return StrEqualNoCase(a, b); };
    // ranges::unique returns the leftover tail, so its begin is where the erasing starts.
    words.erase(std::ranges::unique(words, same).begin(), words.end());
}

// Anything but "yes" is no, an empty value included. A keyword that is present thus also switches
// off a member whose default is true; only a missing one keeps the default.
void ReadYesNo(bool& flag, std::string_view value, LineReader&) {
    flag = StrEqualNoCase(value, "yes");
}

// A blank cannot be given this way, since LineReader trims the end of the line: the value is then
// empty and the character 0. DbmCompleteDefinition relies on this to tell an empty delimiter from
// one that the file does not mention.
void ReadChar(char& character, std::string_view value, LineReader&) {
    character = value.empty() ? '\0' : value.front();
}

// The character after the opening quote, so '_' in quotes gives the underscore. A value of fewer
// than two characters gives 0.
void ReadQuotedChar(char& character, std::string_view value, LineReader&) {
    character = value.size() < 2 ? '\0' : value[1];
}

// Keeps the number within 16 bits: 40000 becomes 32767. Zero and negative numbers pass here; for
// the name lengths NamesHaveRoom refuses them later.
void ReadNumber(int32_t& number, std::string_view value, LineReader&) {
    number = std::clamp<int32_t>(StrToInt(value), INT16_MIN, INT16_MAX);
}

void ReadExtension(DbmExtension& extension, std::string_view value, LineReader&) {
    extension = value;
}

// Reads "key = value" lines below the keyword and ignores anything on its own line. Unlike a
// block, a list also ends at an empty line. Lines that are no pair are skipped, and pairs are
// added in the order of the file, duplicates included.
void ReadList(TypPatternMap& map, std::string_view, LineReader& lines) {
    for (auto line = lines.Next(); line && !line->empty(); line = lines.Next()) {
        if (const auto pair = StrSplitKeyValue(*line)) map.push_back({pair->key, pair->value});
    }
}

using KeywordReader = void (*)(Def&, std::string_view, LineReader&);
using KeywordRow = std::pair<std::string_view, KeywordReader>;

// Makes a table row from a value reader and the member it fills. Both are template arguments, so
// the lambda captures nothing and converts to a plain function pointer, which lets the table be
// constexpr. A reader that does not suit the type of its member fails to compile.
template <auto Read, auto Member>
constexpr KeywordRow Keyword(std::string_view name) {
    return {name, [](Def& def, std::string_view value, LineReader& lines) { Read(def.*Member, value, lines); }};
}

// The same for a text inside a DbmOptions, which takes two member pointers: first the kind of
// object in the definition, then the part of its options. They apply from left to right, as in
// def.tableOptions.defaultText.
template <auto Kind, auto Part>
constexpr KeywordRow Options(std::string_view name) {
    return {name,
            [](Def& def, std::string_view value, LineReader& lines) { ReadBlock(def.*Kind.*Part, value, lines); }};
}

// The names are those that the files use, so changing one makes existing files lose that setting.
// A member whose keyword is missing from a file keeps its default from DbmDefinition. The reader
// decides how many lines a keyword may take: with ReadText one, with ReadBlock and ReadWords the
// lines below too if its own has no value. A new member needs a row here to be read.
constexpr KeywordRow kKeywords[] = {
    Keyword<ReadProduct, &Def::product>("Product"),
    Keyword<ReadText, &Def::version>("Version"),
    Keyword<ReadText, &Def::dbmsName>("DbmsName"),
    Keyword<ReadText, &Def::dbmsAlias>("DbmsAlias"),
    Keyword<ReadYesNo, &Def::sqlSupport>("SqlSupport"),
    Keyword<ReadChar, &Def::terminator>("Terminator"),
    Keyword<ReadText, &Def::blockTerminator>("BlockTerminator"),
    Keyword<ReadYesNo, &Def::useBlockTerminator>("UseBlockTerm"),
    Keyword<ReadChar, &Def::delimiter>("Delimiter"),
    Keyword<ReadChar, &Def::indexDelimiter>("IdxDelimiter"),
    Keyword<ReadChar, &Def::keyDelimiter>("KeyDelimiter"),
    Keyword<ReadChar, &Def::quote>("Quote"),
    Keyword<ReadChar, &Def::sqlContinue>("SqlContinue"),
    Keyword<ReadQuotedText, &Def::illegalChars>("IllegalChar"),
    Keyword<ReadQuotedChar, &Def::defaultChar>("DefaultChar"),
    Keyword<ReadNumber, &Def::maxTableLength>("MaxTableLen"),
    Keyword<ReadNumber, &Def::maxIndexLength>("MaxIndexLen"),
    Keyword<ReadNumber, &Def::maxColumnLength>("MaxColumnLen"),
    Keyword<ReadNumber, &Def::maxConstraintLength>("MaxConstLen"),
    Keyword<ReadNumber, &Def::maxIndexColumns>("MaxColIndex"),
    Keyword<ReadBlock, &Def::header>("Header"),
    Keyword<ReadBlock, &Def::footer>("Footer"),
    Keyword<ReadYesNo, &Def::useTableCode>("UseTableCode"),
    Keyword<ReadYesNo, &Def::useColumnCode>("UseColumnCode"),
    Keyword<ReadYesNo, &Def::addQuote>("AddQuote"),
    Keyword<ReadWords, &Def::reservedWords>("ReservedWord"),
    Keyword<ReadYesNo, &Def::caseSensitiveTables>("CaseSensitiveTables"),
    Keyword<ReadYesNo, &Def::foldsUnquotedNames>("FoldsNames"),
    Keyword<ReadYesNo, &Def::uppercaseOnly>("UppercaseOnly"),
    Keyword<ReadYesNo, &Def::lowercaseOnly>("LowercaseOnly"),
    Keyword<ReadYesNo, &Def::enableTableParentheses>("EnableTabPar"),
    Keyword<ReadYesNo, &Def::enableNotNull>("EnableNotNull"),
    Keyword<ReadYesNo, &Def::enableNull>("EnableNull"),
    Keyword<ReadYesNo, &Def::enableOption>("EnableOption"),
    Keyword<ReadYesNo, &Def::enableIntegrity>("EnableIntegrity"),
    Keyword<ReadYesNo, &Def::enablePrimaryKey>("EnablePrimKey"),
    Keyword<ReadYesNo, &Def::pkInTable>("PkInTable"),
    Keyword<ReadYesNo, &Def::pkAutoIndex>("PkAutoIndex"),
    Keyword<ReadYesNo, &Def::enableForeignKey>("EnableFornKey"),
    Keyword<ReadYesNo, &Def::enableForeignKeyName>("EnableFKeyName"),
    Keyword<ReadYesNo, &Def::fkInTable>("FkInTable"),
    Keyword<ReadYesNo, &Def::fkAutoIndex>("FkAutoIndex"),
    Keyword<ReadYesNo, &Def::enableReferenceRules>("EnableRefrIntr"),
    Keyword<ReadYesNo, &Def::enableDeferral>("EnableDeferral"),
    Keyword<ReadYesNo, &Def::enableUniqueConstraint>("EnableUniqConst"),
    Keyword<ReadYesNo, &Def::enableDefault>("EnableDefault"),
    Keyword<ReadYesNo, &Def::defaultAtEnd>("DefaultAtEnd"),
    Keyword<ReadBlock, &Def::reservedDefaults>("ReservedDefault"),
    Keyword<ReadYesNo, &Def::enableCheck>("EnableCheck"),
    Keyword<ReadYesNo, &Def::checkNull>("CheckNull"),
    Keyword<ReadYesNo, &Def::enableConstraintName>("EnableConstName"),
    Keyword<ReadYesNo, &Def::constraintNameAtEnd>("ConstNameAtEnd"),
    Keyword<ReadYesNo, &Def::enableIndex>("EnableIndex"),
    Keyword<ReadYesNo, &Def::nonUniqueIndexName>("NonUniqIndxName"),
    Keyword<ReadYesNo, &Def::indexesShareTableNames>("IndxTableNames"),
    Keyword<ReadYesNo, &Def::enableIndexParentheses>("EnableIndPar"),
    Keyword<ReadYesNo, &Def::enableUnique>("EnableUnique"),
    Keyword<ReadYesNo, &Def::enableCluster>("EnableCluster"),
    Keyword<ReadYesNo, &Def::enableAscDesc>("EnableAscDesc"),
    Keyword<ReadYesNo, &Def::enableAlter>("EnableAlter"),
    Keyword<ReadYesNo, &Def::alterAddConstraint>("AlterAddConst"),
    Keyword<ReadYesNo, &Def::enableMultiFile>("EnableMultiFile"),
    Keyword<ReadYesNo, &Def::convertText>("ConvertText"),
    Keyword<ReadYesNo, &Def::utf8Text>("Utf8Text"),
    Keyword<ReadText, &Def::setCharset>("SetCharset"),
    Keyword<ReadText, &Def::clientSetup>("ClientSetup"),
    Keyword<ReadExtension, &Def::scriptExtension>("ScriptExt"),
    Keyword<ReadExtension, &Def::tableExtension>("TableExt"),
    Keyword<ReadExtension, &Def::reverseExtension>("ReverseExt"),
    Keyword<ReadText, &Def::startCommand>("StartCommand"),
    Keyword<ReadBlock, &Def::remark>("Remark"),
    Keyword<ReadBlock, &Def::usageOneFile>("Usage1"),
    Keyword<ReadBlock, &Def::usageManyFiles>("Usage2"),
    Keyword<ReadYesNo, &Def::enableUserType>("EnableUserType"),
    Keyword<ReadNumber, &Def::maxUserTypeLength>("MaxUserTypeLen"),
    Keyword<ReadText, &Def::userTypeName>("UserTypeName"),
    Keyword<ReadNumber, &Def::maxDefaultLength>("MaxDefaultLen"),
    Keyword<ReadText, &Def::userTypeDefaultName>("UddtDefaultName"),
    Keyword<ReadText, &Def::columnDefaultName>("ColnDefaultName"),
    Keyword<ReadNumber, &Def::maxRuleLength>("MaxRuleLen"),
    Keyword<ReadText, &Def::userTypeRuleName>("UddtRuleName"),
    Keyword<ReadText, &Def::columnRuleName>("ColnRuleName"),
    Keyword<ReadBlock, &Def::createTablespace>("CreateTablespace"),
    Keyword<ReadBlock, &Def::dropTablespace>("DropTablespace"),
    Keyword<ReadBlock, &Def::createStorage>("CreateStorage"),
    Keyword<ReadBlock, &Def::dropStorage>("DropStorage"),
    Keyword<ReadBlock, &Def::createDatabase>("CreateDatabase"),
    Keyword<ReadBlock, &Def::dropDatabase>("DropDatabase"),
    Keyword<ReadBlock, &Def::openDatabase>("OpenDatabase"),
    Keyword<ReadBlock, &Def::closeDatabase>("CloseDatabase"),
    Keyword<ReadBlock, &Def::tableAndIndexesHeader>("TabIdxHeader"),
    Keyword<ReadBlock, &Def::tableAndIndexesFooter>("TabIdxFooter"),
    Keyword<ReadBlock, &Def::tableHeader>("TableHeader"),
    Keyword<ReadBlock, &Def::tableFooter>("TableFooter"),
    Keyword<ReadBlock, &Def::createTable>("CreateTable"),
    Keyword<ReadBlock, &Def::tableColumn>("AddColTable"),
    Keyword<ReadBlock, &Def::dropTable>("DropTable"),
    Keyword<ReadBlock, &Def::tableComment>("TableComment"),
    Keyword<ReadBlock, &Def::columnComment>("ColumnComment"),
    Keyword<ReadBlock, &Def::viewComment>("ViewComment"),
    Keyword<ReadBlock, &Def::indexHeader>("IndexHeader"),
    Keyword<ReadBlock, &Def::indexFooter>("IndexFooter"),
    Keyword<ReadBlock, &Def::createIndex>("CreateIndex"),
    Keyword<ReadText, &Def::cluster>("Cluster"),
    Keyword<ReadBlock, &Def::indexColumn>("AddColIndex"),
    Keyword<ReadBlock, &Def::dropIndex>("DropIndex"),
    Keyword<ReadBlock, &Def::createView>("CreateView"),
    Keyword<ReadBlock, &Def::dropView>("DropView"),
    Keyword<ReadBlock, &Def::viewCheck>("ViewCheck"),
    Keyword<ReadYesNo, &Def::viewCheckUpdatable>("ViewCheckUpdatable"),
    Keyword<ReadYesNo, &Def::viewCheckJoin>("ViewCheckJoin"),
    Keyword<ReadBlock, &Def::commit>("Commit"),
    Options<&Def::databaseOptions, &DbmOptions::optionTemplate>("DatabaseOption"),
    Options<&Def::databaseOptions, &DbmOptions::defaultText>("DefDatabaseOption"),
    Options<&Def::tablespaceOptions, &DbmOptions::optionTemplate>("TablespaceOption"),
    Options<&Def::tablespaceOptions, &DbmOptions::defaultText>("DefTablespaceOption"),
    Options<&Def::storageOptions, &DbmOptions::optionTemplate>("StorageOption"),
    Options<&Def::storageOptions, &DbmOptions::defaultText>("DefStorageOption"),
    Options<&Def::tableOptions, &DbmOptions::optionTemplate>("TableOption"),
    Options<&Def::tableOptions, &DbmOptions::defaultText>("DefTableOption"),
    Options<&Def::primaryKeyOptions, &DbmOptions::optionTemplate>("PKeyOption"),
    Options<&Def::primaryKeyOptions, &DbmOptions::defaultText>("DefPKeyOption"),
    Options<&Def::altKeyOptions, &DbmOptions::optionTemplate>("AKeyOption"),
    Options<&Def::altKeyOptions, &DbmOptions::defaultText>("DefAKeyOption"),
    Options<&Def::indexOptions, &DbmOptions::optionTemplate>("IndexOption"),
    Options<&Def::indexOptions, &DbmOptions::defaultText>("DefIndexOption"),
    Keyword<ReadBlock, &Def::groupFunctions>("GroupFunc"),
    Keyword<ReadBlock, &Def::numberFunctions>("NumberFunc"),
    Keyword<ReadBlock, &Def::charFunctions>("CharFunc"),
    Keyword<ReadBlock, &Def::dateFunctions>("DateFunc"),
    Keyword<ReadBlock, &Def::convertFunctions>("ConvertFunc"),
    Keyword<ReadBlock, &Def::otherFunctions>("OtherFunc"),
    Keyword<ReadBlock, &Def::operators>("ListOperators"),
    Keyword<ReadBlock, &Def::customItem1>("CustomItem1"),
    Keyword<ReadBlock, &Def::customItem2>("CustomItem2"),
    Keyword<ReadBlock, &Def::customItem3>("CustomItem3"),
    Keyword<ReadBlock, &Def::customItem4>("CustomItem4"),
    Keyword<ReadBlock, &Def::customItem5>("CustomItem5"),
    Keyword<ReadBlock, &Def::customItem6>("CustomItem6"),
    Keyword<ReadBlock, &Def::customItem7>("CustomItem7"),
    Keyword<ReadBlock, &Def::customItem8>("CustomItem8"),
    Keyword<ReadList, &Def::conceptualToPhysical>("VxtdDataType"),
    Keyword<ReadList, &Def::physicalToConceptual>("PhysDataType"),
    Keyword<ReadList, &Def::physicalToHost>("HostDataType"),
    Keyword<ReadYesNo, &Def::enableTrigger>("EnableTrigger"),
    Keyword<ReadYesNo, &Def::enableProcedure>("EnableProc"),
    Keyword<ReadYesNo, &Def::enableFunction>("EnableFunc"),
    Keyword<ReadNumber, &Def::maxTriggerLength>("MaxTriggerLen"),
    Keyword<ReadNumber, &Def::maxProcedureLength>("MaxProcLen"),
    Keyword<ReadExtension, &Def::triggerExtension>("TriggerExt"),
    Keyword<ReadText, &Def::dropTrigger>("DropTrigger"),
    Keyword<ReadText, &Def::dropProcedure>("DropProc"),
    Keyword<ReadText, &Def::dropFunction>("DropFunc"),
    Keyword<ReadBlock, &Def::triggerUsageOneFile>("TrgUsage1"),
    Keyword<ReadBlock, &Def::triggerUsageManyFiles>("TrgUsage2"),
    Keyword<ReadBlock, &Def::altDropTable>("AltDropTable"),
    Keyword<ReadBlock, &Def::renameTable>("RenameTable"),
    Keyword<ReadBlock, &Def::renameColumn>("RenameColumn"),
    Keyword<ReadBlock, &Def::addColumn>("AddColumn"),
    Keyword<ReadBlock, &Def::modifyColumn>("ModifyColumn"),
    Keyword<ReadBlock, &Def::dropColumn>("DropColumn"),
    Keyword<ReadBlock, &Def::alterTableHeader>("AlterTableHeader"),
    Keyword<ReadBlock, &Def::alterTable>("AlterTable"),
    Keyword<ReadBlock, &Def::alterTableFooter>("AlterTableFooter"),
    Keyword<ReadBlock, &Def::altRenameColumn>("AltRenameColumn"),
    Keyword<ReadBlock, &Def::altAddColumn>("AltAddColumn"),
    Keyword<ReadBlock, &Def::altModifyColumn>("AltModifyColumn"),
    Keyword<ReadBlock, &Def::altDropColumn>("AltDropColumn"),
    Keyword<ReadBlock, &Def::altRedeclareColumn>("AltRedeclareColumn"),
    Keyword<ReadBlock, &Def::altColumnType>("AltColumnType"),
    Keyword<ReadYesNo, &Def::altTypeWidensOnly>("AltTypeWidensOnly"),
    Keyword<ReadBlock, &Def::altSetDefault>("AltSetDefault"),
    Keyword<ReadBlock, &Def::altDropDefault>("AltDropDefault"),
    Keyword<ReadBlock, &Def::altSetNotNull>("AltSetNotNull"),
    Keyword<ReadBlock, &Def::altDropNotNull>("AltDropNotNull"),
    Keyword<ReadBlock, &Def::altCheckValuesFit>("AltCheckValuesFit"),
    Keyword<ReadBlock, &Def::restartSerial>("RestartSerial"),
    Keyword<ReadBlock, &Def::altCheckForeignKey>("AltCheckForeignKey"),
    Keyword<ReadBlock, &Def::altCheckTriggers>("AltCheckTriggers"),
    Keyword<ReadBlock, &Def::tableOptionQuery>("SqlTableOption"),
    Keyword<ReadBlock, &Def::indexOptionQuery>("SqlIndexOption"),
};

// Compares without case and takes the first match. Null means that the key is not in the table,
// and ReadKeywords then tries it as the name of a trigger template.
KeywordReader FindKeyword(std::string_view key) {
    const auto* found =
        std::ranges::find_if(kKeywords, [&](const KeywordRow& row) { return StrEqualNoCase(row.first, key); });
    return found == std::end(kKeywords) ? nullptr : found->second;
}

// Stores a text in the trigger template item that has the key as its name; `text` chooses between
// the definition's own text and the one for all models. With no such item nothing is read, so the
// lines below an unknown key are looked at one by one as keyword lines.
void ReadTemplateItem(Def& def, std::string TrgTemplateItem::* text, StrKeyValue line, LineReader& lines) {
    // The items must exist before their names can be compared.
    TrgEnsureItems(def.triggerLibrary);
    for (TrgTemplateItem& item : def.triggerLibrary.items) {
        if (StrEqualNoCase(item.name, line.key)) ReadBlock(item.*text, line.value, lines);
    }
}

// Takes its own copy of the reader but hands it on by reference, so that after a block the loop
// goes on below the block. Comments and lines without a key are passed over.
void ReadKeywords(Def& def, LineReader lines) {
    while (!lines.AtEnd()) {
        const auto line = lines.NextKeywordLine();
        if (!line) continue;
        if (const KeywordReader read = FindKeyword(line->key)) {
            read(def, line->value, lines);
        } else {
            // The table comes first, so a template item with the name of a keyword would not be
            // reached from here.
            ReadTemplateItem(def, &TrgTemplateItem::definitionText, *line, lines);
        }
    }
}

// An override file can set only the All Models texts. A keyword such as CreateTable in it changes
// nothing in the definition, and empty bytes leave everything as it is.
void ReadOverrides(Def& def, LineReader lines) {
    while (!lines.AtEnd()) {
        if (const auto line = lines.NextKeywordLine())
            ReadTemplateItem(def, &TrgTemplateItem::allModelsText, *line, lines);
    }
}

// Settles the members that depend on others. It must run after all keywords are read, since a file
// may give them in any order: an "EnableIntegrity = no" on the last line still counts for an
// "EnableCheck = yes" on the first.
void DbmCompleteDefinition(Def& def) {
    // Only lowers: a limit of 64 becomes 30, one of 18 stays, and one below 1 is left for
    // NamesHaveRoom to find.
    for (int32_t* limit : {&def.maxTableLength, &def.maxIndexLength, &def.maxColumnLength, &def.maxConstraintLength,
                           &def.maxTriggerLength, &def.maxProcedureLength, &def.maxUserTypeLength,
                           &def.maxDefaultLength, &def.maxRuleLength}) {
        *limit = std::min(*limit, kDbmLongestName);
    }
    // A blank is the default of these two, so here it means that the file does not mention them,
    // and they follow the general delimiter. An empty value in the file was read as 0 and stays 0.
    for (char* delimiter : {&def.indexDelimiter, &def.keyDelimiter}) {
        if (*delimiter == ' ') *delimiter = def.delimiter;
    }
    // Without integrity support none of these may stay on, whatever the file says of each.
    for (bool* constraint : {&def.enablePrimaryKey, &def.enableForeignKey, &def.enableUniqueConstraint,
                             &def.enableCheck, &def.enableDefault, &def.enableUserType}) {
        *constraint = *constraint && def.enableIntegrity;
    }
    if (def.alterTable.empty()) def.alterTable = "alter table %TABLE%";
}

// Reads the head of a file only, and needs both a product of ours and a DBMS name there, in either
// order. It does not know blocks, so each line is tested by itself.
std::optional<NameText> FindDbmsName(LineReader lines) {
    std::optional<NameText> name;
    bool ours = false;
    // Every line counts, comments and empty ones too. It stops early once both are found; past the
    // end of a short file the remaining rounds find nothing.
    for (int count = 0; count < kHeadLines && !(ours && name); ++count) {
        const auto line = lines.NextKeywordLine();
        // Once true it stays true, so a later line with another product does not undo it.
        if (line && StrEqualNoCase(line->key, "Product")) ours = ours || IsOurProduct(line->value);
        if (line && StrEqualNoCase(line->key, "DbmsName")) name = StrFromOem(line->value);
    }
    // A name without a product of ours does not count: other kinds of file may have such a line.
    return ours ? name : std::nullopt;
}

// A name cut to less than one letter is no name, and all names of its kind would be one.
bool NamesHaveRoom(const Def& def) {
    // The same nine limits that DbmCompleteDefinition caps at 30. A new name limit belongs in both
    // lists.
    const int32_t limits[] = {def.maxTableLength,      def.maxIndexLength,   def.maxColumnLength,
                              def.maxConstraintLength, def.maxTriggerLength, def.maxProcedureLength,
                              def.maxUserTypeLength,   def.maxDefaultLength, def.maxRuleLength};
    // Together with that cap, an accepted definition has limits from 1 to 30. One limit of 0 is
    // enough to refuse the file.
    return std::ranges::all_of(limits, [](int32_t limit) { return limit >= 1; });
}

// A generation needs to know how the types of the conceptual model are written and, on an SQL target, how a table is
// created. A file cut short has its first lines only.
bool CanGenerate(const Def& def) {
    // A target without SQL passes with no CreateTable text, but it too needs a name, at least one
    // type pair and room for names.
    return !def.dbmsName.empty() && !def.conceptualToPhysical.empty() &&
           (!def.sqlSupport || !def.createTable.empty()) && NamesHaveRoom(def);
}

// Looks before loading, so that a file that is not there, as an override file may well not be,
// gives nothing without a call to FilLoadFile.
std::optional<std::string> LoadIfPresent(std::string_view path) {
    return FilExists(path) ? FilLoadFile(path) : std::nullopt;
}

}  // namespace

// Starts from the defaults, then applies the definition's keywords, the overrides and the
// dependent members, in that order. It asks only for a known product: what a generation needs is
// checked by DbmReadDefinitionFile, and `path` stays empty here.
std::optional<DbmDefinition> DbmParseDefinition(std::string_view bytes, std::string_view overrideBytes) {
    DbmDefinition definition;
    ReadKeywords(definition, LineReader(bytes));
    // Checked before the overrides, which cannot make a definition out of something else.
    if (definition.product.empty()) return std::nullopt;
    ReadOverrides(definition, LineReader(overrideBytes));
    DbmCompleteDefinition(definition);
    return definition;
}

std::optional<DbmDefinition> DbmReadDefinitionFile(std::string_view path) {
    // A missing definition file reads as empty bytes, has no product and so ends in the same
    // message as a wrong one. A missing override file just adds nothing. The loaded texts are
    // temporaries that last until the call returns.
    auto definition =
        DbmParseDefinition(LoadIfPresent(path).value_or(""), LoadIfPresent(DbmGetCdfPath(path)).value_or(""));
    // An incomplete definition is dropped whole, so callers get either one that passed CanGenerate
    // or nothing.
    if (definition && !CanGenerate(*definition)) definition.reset();
    if (definition) {
        // The full path still finds the file, and the override file beside it, after the current
        // directory has changed.
        definition->path = FilGetFullPath(path);
    } else {
        MsgError(text::kDbmNotADefinition);
    }
    return definition;
}

// A name from here does not promise that DbmReadDefinitionFile will accept the file, since only
// the head has been looked at.
std::optional<NameText> DbmCheckDefinitionFile(std::string_view path, bool reportError) {
    const std::optional<std::string> bytes = LoadIfPresent(path);
    // A file that cannot be found gives no message here, even with reportError set; the message
    // below is for a file that was loaded and is not a definition.
    if (!bytes) return std::nullopt;
    const std::optional<NameText> name = FindDbmsName(LineReader(*bytes));
    if (!name && reportError) MsgError(text::kDbmNotADefinition);
    return name;
}

}  // namespace qv
