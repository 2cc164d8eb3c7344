// The keywords by which an ERX file codes its values, the pieces from which the physical import builds option texts,
// and the definition files and target codes of the file's DBMS.
#pragma once

#include "engine/core/text_id.h"

namespace qv {

namespace text {
// A constant pairs a number with its wording. No number occurs twice in this file, but some
// wordings do, such as "TD_SS" in kTdSs and kTargetSs. ErxIs looks at the wording alone, so either
// constant of such a pair matches the same field.
inline constexpr Text kErxImportFailed{16300, "An error occurred during the import"};
inline constexpr Text kErxChooseFile{16301, "Choose the name of file to be imported"};
// A caller has to supply each name that a wording puts between percent signs. Here these are the
// line and the section; kErxRowDoesNotFit also needs both counts, such as 5 fields against 6
// columns.
inline constexpr Text kErxBlockNotClosed{
    16302, "Line %LINENO%: the column list of section %SECTION% is not closed before the next section starts."};
inline constexpr Text kErxRowDoesNotFit{
    16303, "Line %LINENO%: the row has %FIELDS% fields, but section %SECTION% has %COLUMNS% columns."};
inline constexpr Text kErxRowsAfterGap{
    16304, "Line %LINENO%: an empty line parts the rows of section %SECTION% from its column list."};
inline constexpr Text kErxNulCharacter{16305, "Line %LINENO%: the file holds a null character."};
// Four messages part the ways in which a number field can fail: "12a" is not a number, a field
// without characters is empty, " 12" is padded, and a number beyond what its column allows is out
// of range.
inline constexpr Text kErxNotANumber{
    16306, "Line %LINENO%: the field of column %COLUMN% of section %SECTION% is not a number."};
inline constexpr Text kErxEmptyNumber{
    16307, "Line %LINENO%: the field of column %COLUMN% of section %SECTION% is empty, where a number belongs."};
inline constexpr Text kErxPaddedNumber{
    16308, "Line %LINENO%: the number of column %COLUMN% of section %SECTION% is padded with blanks."};
inline constexpr Text kErxNumberOutOfRange{
    16309, "Line %LINENO%: the number of column %COLUMN% of section %SECTION% is out of its range."};
inline constexpr Text kErxMissingObject{
    16310, "Line %LINENO%: the row of section %SECTION% refers to entity %ID%, which the file lacks; it is left out."};
// %NAME% is the domain that is dropped and %ID% the parent that is lacking. The two literals
// become one string; the blank that ends the first keeps "%ID%," and "which" apart.
inline constexpr Text kErxMissingDomain{16311,
                                        "Line %LINENO%: the domain %NAME% of section %SECTION% comes from domain %ID%, "
                                        "which the file lacks; it is left out."};
// Two domains that name each other as parent form such a loop, and so does a domain that is its
// own parent. There is no %ID% here, because no parent is lacking.
inline constexpr Text kErxDomainLoop{
    16312,
    "Line %LINENO%: the domain %NAME% of section %SECTION% comes from itself through its parents; it is left out."};
}  // namespace text

// The development tool's edition.
namespace text {
// An expression and not plain text: two quoted strings joined round @column. Each ~' is a quote
// inside its string, so the quote after the first one ends that string. For a column qty the
// result reads: Item 'qty' does not pass validation test. Without a tilde the quotes would no
// longer pair up.
inline constexpr Text kErxKfDefaultMessage{16650, "'Item ~'' + @column + '~' does not pass validation test.'"};
}  // namespace text

// Compared exactly, case included.
namespace erx::kw {
inline constexpr Text kEtIe{16700, "ET_IE"};
inline constexpr Text kEtDe{16701, "ET_DE"};
inline constexpr Text kRtNi{16702, "RT_NI"};
inline constexpr Text kRtId{16703, "RT_ID"};
inline constexpr Text kRtMm{16704, "RT_MM"};
inline constexpr Text kRtSc{16705, "RT_SC"};
inline constexpr Text kStCs{16706, "ST_CS"};
inline constexpr Text kRtOa{16707, "RT_OA"};
inline constexpr Text kStIs{16708, "ST_IS"};
inline constexpr Text kTtTb{16709, "TT_TB"};
inline constexpr Text kPpTsp{16710, "PP_TSP"};
inline constexpr Text kPpDbs{16711, "PP_DBS"};
inline constexpr Text kEpSeg{16712, "EP_SEG"};
inline constexpr Text kEpTbn{16713, "EP_TBN"};
inline constexpr Text kEpQry{16714, "EP_QRY"};
inline constexpr Text kEpDat{16715, "EP_DAT"};
inline constexpr Text kSpSpr{16716, "SP_SPR"};
inline constexpr Text kSpSpo{16717, "SP_SPO"};
inline constexpr Text kSpEpr{16718, "SP_EPR"};
inline constexpr Text kSpEpo{16719, "SP_EPO"};
inline constexpr Text kPpPcf{16720, "PP_PCF"};
inline constexpr Text kPpPcu{16721, "PP_PCU"};
inline constexpr Text kPpInt{16722, "PP_INT"};
inline constexpr Text kPpMxt{16723, "PP_MXT"};
inline constexpr Text kPpIni{16724, "PP_INI"};
inline constexpr Text kPpNxt{16725, "PP_NXT"};
inline constexpr Text kPpMne{16726, "PP_MNE"};
inline constexpr Text kPpMxe{16727, "PP_MXE"};
inline constexpr Text kPpPci{16728, "PP_PCI"};
inline constexpr Text kPpOpt{16729, "PP_OPT"};
inline constexpr Text kPpDat{16730, "PP_DAT"};
inline constexpr Text kPpFrl{16731, "PP_FRL"};
inline constexpr Text kPpFrg{16732, "PP_FRG"};
inline constexpr Text kPpOfl{16733, "PP_OFL"};
inline constexpr Text kPpNos{16734, "PP_NOS"};
inline constexpr Text kPpCtr{16735, "PP_CTR"};
inline constexpr Text kPpLgf{16736, "PP_LGF"};
inline constexpr Text kPpMxf{16737, "PP_MXF"};
inline constexpr Text kPpMxm{16738, "PP_MXM"};
inline constexpr Text kPpMxh{16739, "PP_MXH"};
inline constexpr Text kAtPk{16740, "AT_PK"};
inline constexpr Text kPpMxd{16741, "PP_MXD"};
inline constexpr Text kPpMxi{16742, "PP_MXI"};
inline constexpr Text kPpArc{16743, "PP_ARC"};
inline constexpr Text kPpExc{16744, "PP_EXC"};
inline constexpr Text kPpChr{16745, "PP_CHR"};
// Three groups of eight follow, for SN, CA and RE, each with two IR, three UR and three DR values.
// UR_SN is the start of UR_SNU and shares its last letters with UR_CSN, so only a comparison of
// the whole field tells them apart.
inline constexpr Text kIrSn{16746, "IR_SN"};
inline constexpr Text kIrPsn{16747, "IR_PSN"};
inline constexpr Text kUrSn{16748, "UR_SN"};
inline constexpr Text kUrCsn{16749, "UR_CSN"};
inline constexpr Text kUrSnu{16750, "UR_SNU"};
inline constexpr Text kDrSn{16751, "DR_SN"};
inline constexpr Text kDrCsn{16752, "DR_CSN"};
inline constexpr Text kDrSnu{16753, "DR_SNU"};
inline constexpr Text kIrCa{16754, "IR_CA"};
inline constexpr Text kIrPca{16755, "IR_PCA"};
inline constexpr Text kUrCa{16756, "UR_CA"};
inline constexpr Text kUrCca{16757, "UR_CCA"};
inline constexpr Text kUrCas{16758, "UR_CAS"};
inline constexpr Text kDrCa{16759, "DR_CA"};
inline constexpr Text kDrCca{16760, "DR_CCA"};
inline constexpr Text kDrCas{16761, "DR_CAS"};
inline constexpr Text kIrRe{16762, "IR_RE"};
inline constexpr Text kIrPre{16763, "IR_PRE"};
inline constexpr Text kUrRe{16764, "UR_RE"};
inline constexpr Text kUrCre{16765, "UR_CRE"};
inline constexpr Text kUrRes{16766, "UR_RES"};
inline constexpr Text kDrRe{16767, "DR_RE"};
inline constexpr Text kDrCre{16768, "DR_CRE"};
inline constexpr Text kDrRes{16769, "DR_RES"};
inline constexpr Text kLineEnd{16770, "\r\n"};
inline constexpr Text kIpClu{16771, "IP_CLU"};
inline constexpr Text kIpNam{16772, "IP_NAM"};
inline constexpr Text kIpUnq{16773, "IP_UNQ"};
inline constexpr Text kAsc{16774, "ASC"};
inline constexpr Text kDesc{16775, "DESC"};
inline constexpr Text kYes{16776, "YES"};
inline constexpr Text kNo{16777, "NO"};
inline constexpr Text kCtPr{16778, "CT_PR"};
inline constexpr Text kCtZr{16779, "CT_ZR"};
inline constexpr Text kCtZm{16780, "CT_ZM"};
inline constexpr Text kNrNn{16781, "NR_NN"};
inline constexpr Text kTdOr{16782, "TD_OR"};
inline constexpr Text kTdSs{16783, "TD_SS"};
inline constexpr Text kTdSy{16784, "TD_SY"};
inline constexpr Text kDefinitionPrefix{16785, "DR_"};
inline constexpr Text kQueryPrefix{16786, "QRY_"};
inline constexpr Text kDataPrefix{16787, "DAT_"};
inline constexpr Text kSegmentPrefix{16788, "on "};
inline constexpr Text kGroupClose{16789, ")"};
inline constexpr Text kVrSvr{16790, "VR_SVR"};
inline constexpr Text kAtPkg{16791, "AT_PKG"};
inline constexpr Text kItAk{16792, "IT_AK"};
inline constexpr Text kItPk{16793, "IT_PK"};
inline constexpr Text kItIf{16794, "IT_IF"};
// Closes two levels, the round bracket first and then the brace. kKeyIndexHeader followed by
// kStorageHeader opens them in the opposite order, so kGroupClose alone would leave the brace
// open.
inline constexpr Text kKeyClose{16795, ")\r\n}"};
inline constexpr Text kKeySegmentPrefix{16796, "using index\r\n{\r\n   storage "};
// Brings its own line end in front, so it goes straight after the last line; a kLineEnd before it
// would leave an empty line.
inline constexpr Text kOfflineSuffix{16797, "\r\n<online> offline"};
inline constexpr Text kDatafilePrefix{16798, "datafile "};
inline constexpr Text kPreScriptPrefix{16799, "PRE_"};
inline constexpr Text kPostScriptPrefix{16800, "POST_"};
inline constexpr Text kDoTd{16801, "DO_TD"};
inline constexpr Text kDoTv{16802, "DO_TV"};
inline constexpr Text kDoSon{16803, "DO_SON"};
inline constexpr Text kDoCow{16804, "DO_COW"};
inline constexpr Text kDefval{16805, "DEFVAL"};
inline constexpr Text kValue{16806, "VALUE"};
// Two characters longer than "@VALUE", so each replacement lengthens the text: "@VALUE > 0" has 10
// characters and becomes "%Column% > 0" with 12. A text that fits its room before the rewriting
// may not fit after it.
inline constexpr Text kColumnVariable{16807, "%Column%"};
inline constexpr Text kCdTyp{16808, "CD_TYP"};
inline constexpr Text kCdNul{16809, "CD_NUL"};
inline constexpr Text kCdNam{16810, "CD_NAM"};
inline constexpr Text kCdDef{16811, "CD_DEF"};
inline constexpr Text kCdVal{16812, "CD_VAL"};
inline constexpr Text kIntegerType{16813, "INTEGER"};
inline constexpr Text kByteType{16814, "BYTE"};
// Ends at the open bracket; the length and kGroupClose complete it, as in VARCHAR(20). The wording
// contains that of kCharPrefix, so a search for "CHAR(" anywhere in a type finds both, and only
// the start tells them apart.
inline constexpr Text kVarcharPrefix{16815, "VARCHAR("};
inline constexpr Text kCharPrefix{16816, "CHAR("};
}  // namespace erx::kw

// Lines of tablespace, table and index options.
namespace erx::piece {
// The lines from here to kMaxtrans have three blanks in front and one behind, so a value is joined
// on directly: "   initial " and "10" give "   initial 10". None ends its line, so a line end has
// to come between two of them.
inline constexpr Text kInitial{16500, "   initial "};
inline constexpr Text kNext{16501, "   next "};
inline constexpr Text kMinextents{16502, "   minextents "};
inline constexpr Text kMaxextents{16503, "   maxextents "};
inline constexpr Text kPctincrease{16504, "   pctincrease "};
inline constexpr Text kFreelists{16505, "   freelists "};
inline constexpr Text kFreelistGroups{16506, "   freelist groups "};
inline constexpr Text kPctfree{16507, "   pctfree "};
inline constexpr Text kPctused{16508, "   pctused "};
inline constexpr Text kInitrans{16509, "   initrans "};
inline constexpr Text kMaxtrans{16510, "   maxtrans "};
// Includes the line end after the bracket, so the first option line can be added at once. With "
// initial 10", a line end and kGroupClose the group is complete.
inline constexpr Text kDefaultStorageHeader{16511, "   default storage\r\n(\r\n"};
inline constexpr Text kStorageHeader{16512, "   storage\r\n(\r\n"};
inline constexpr Text kTablespace{16513, "tablespace "};
inline constexpr Text kKeyIndexHeader{16514, "using index\r\n{\r\n"};
inline constexpr Text kNosort{16515, "nosort"};
inline constexpr Text kDbControlfileReuse{16551, "controlfile reuse "};
inline constexpr Text kDbLogfile{16552, "logfile "};
inline constexpr Text kDbMaxlogfiles{16553, "maxlogfiles "};
inline constexpr Text kDbMaxlogmembers{16554, "maxlogmembers "};
inline constexpr Text kDbMaxloghistory{16555, "maxloghistory "};
inline constexpr Text kDbDatafile{16556, "datafile "};
inline constexpr Text kDbMaxdatafiles{16557, "maxdatafiles "};
inline constexpr Text kDbMaxinstances{16558, "maxinstances "};
// The angle brackets belong to the text. The blank behind leaves room for kDbArchivelog or
// kDbNoarchivelog, whereas kOfflineSuffix holds mark and value in one.
inline constexpr Text kDbArchivelogMark{16559, "<archivelog> "};
inline constexpr Text kDbExclusive{16560, "exclusive "};
inline constexpr Text kDbCharacterSet{16561, "character set "};
// Contained in kDbNoarchivelog, so a plain search for it also succeeds in a text that says the
// opposite.
inline constexpr Text kDbArchivelog{16562, "archivelog"};
inline constexpr Text kDbNoarchivelog{16563, "noarchivelog"};
}  // namespace erx::piece

namespace erx::dbms {
// ErxTarget holds views, and these constants last as long as the program, so views of them stay
// valid. The files and the target codes below do not pair off by position: the fifth file is
// kDefOracle6, the fifth code kTargetIn.
inline constexpr Text kDefDb2{16600, "DB2.DEF"};
inline constexpr Text kDefSqlserv{16601, "SQLSERV.DEF"};
inline constexpr Text kDefSybase{16602, "SYBASE.DEF"};
inline constexpr Text kDefOracle7{16603, "ORACLE7.DEF"};
inline constexpr Text kDefOracle6{16604, "ORACLE6.DEF"};
inline constexpr Text kDefIngres6{16605, "INGRES6.DEF"};
inline constexpr Text kDefSqlbase{16606, "SQLBASE.DEF"};
inline constexpr Text kDefDbase4{16607, "DBASE4.DEF"};
inline constexpr Text kDefOdbc{16608, "ODBC.DEF"};
inline constexpr Text kDefInformix{16609, "INFORMIX.DEF"};
inline constexpr Text kDefFoxpro{16610, "FOXPRO.DEF"};
inline constexpr Text kDefClipper{16611, "CLIPPER.DEF"};
inline constexpr Text kDefRdb{16612, "RDB.DEF"};
inline constexpr Text kDefWatcom4{16613, "WATCOM4.DEF"};
inline constexpr Text kDefWatcom{16614, "WATCOM.DEF"};
inline constexpr Text kDefAccess20{16615, "ACCESS20.DEF"};
inline constexpr Text kDefAccess{16616, "ACCESS.DEF"};
inline constexpr Text kDefParadox{16617, "PARADOX.DEF"};
inline constexpr Text kDefProgress{16618, "PROGRESS.DEF"};
inline constexpr Text kDefAs400{16619, "AS400.DEF"};
inline constexpr Text kTargetDb{16620, "TD_DB"};
inline constexpr Text kTargetSs{16621, "TD_SS"};
inline constexpr Text kTargetSy{16622, "TD_SY"};
inline constexpr Text kTargetOr{16623, "TD_OR"};
inline constexpr Text kTargetIn{16624, "TD_IN"};
inline constexpr Text kTargetSb{16625, "TD_SB"};
inline constexpr Text kTargetD4{16626, "TD_D4"};
inline constexpr Text kTargetNw{16627, "TD_NW"};
inline constexpr Text kTargetIx{16628, "TD_IX"};
inline constexpr Text kTargetD3{16629, "TD_D3"};
inline constexpr Text kTargetFp{16630, "TD_FP"};
inline constexpr Text kTargetCl{16631, "TD_CL"};
inline constexpr Text kTargetRd{16632, "TD_RD"};
inline constexpr Text kTargetUn{16633, "TD_UN"};
}  // namespace erx::dbms

}  // namespace qv
