// The texts of reports and their output.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// The page bands of the two model reports, as the Default button sets them: \t and \l are two characters each.
inline constexpr Text kCdmRptHeader{1127, "Conceptual Data Model\\t\\t%RPTTYPE%\\l%MODLNAME%\\t\\t%RPTITEM%"};
// One \t between parts puts the date in the middle place, which the header leaves empty by writing
// two.
inline constexpr Text kCdmRptFooter{1128, "Q-Vantelor Studio\\t%DATE%\\tPage %PAGE%"};
inline constexpr Text kPdmRptHeader{3200, "Physical Data Model\\t\\t%RPTTYPE%\\l%MODLNAME%\\t\\t%RPTITEM%"};
inline constexpr Text kPdmRptFooter{3201, "Q-Vantelor Studio\\t%DATE%\\tPage %PAGE%"};

inline constexpr Text kRptPrinter{22301, "Printer"};
// The label says ASCII, but the output is in code page 437, so frames and accented letters can lie
// beyond ASCII.
inline constexpr Text kRptTextFile{22302, "Text (ASCII)"};
inline constexpr Text kRptWord{22303, "WORD for WINDOWS (RTF)"};
inline constexpr Text kRptPageMaker{22304, "PageMaker, ... (Reduced RTF)"};
inline constexpr Text kRptWordPerfect{22305, "WordPerfect for WINDOWS (RTF)"};
inline constexpr Text kRptAmiPro{22306, "AMI Pro (RTF)"};

inline constexpr Text kRptSingleLine{22310, "Single Line"};
inline constexpr Text kRptDoubleLine{22311, "Double Line"};
inline constexpr Text kRptNoGraphics{22312, "No Graphics"};
inline constexpr Text kRptWithoutBorder{22313, "Without Border"};

inline constexpr Text kRptChooseTextFile{22314, "Choose the TEXT Format File Name"};
inline constexpr Text kRptChooseRtfFile{22315, "Choose the RTF Format File Name"};
// The escaped quotes are part of the message; both the report's name and the file's must be set
// before it is shown.
inline constexpr Text kRptGenerated{
    22317, "The document \"%RPTNAME%\" has been successfully generated in the file %FILENAME%."};
// Names no file, so only %RPTNAME% has to be set.
inline constexpr Text kRptNotGenerated{22318, "The document \"%RPTNAME%\" has not been generated."};

// The wording fixes what the answers do: Yes must add a type and No must replace the old one. The
// literals join into one string, so the blank ending the first keeps "new" and "type" apart.
inline constexpr Text kRptAskAddType{
    22320,
    "Do you want to add a new report type \"%RPTTYPE%\" ? Select \"Yes\" to create a new "
    "type. Select \"No\" to replace the old type."};
inline constexpr Text kRptAskDeleteType{22321, "Do you want to delete the report type \"%RPTTYPE%\" ?"};
// With a count of 12 and 9 keys it reads "announces 12 report styles but holds only 9 keys; 9 are
// read": %@KEYS% stands twice and takes one value.
inline constexpr Text kRptTypeCountCapped{
    22323,
    "%@FILENAME%: [Report Types] announces %@COUNT% report styles but holds only %@KEYS% keys; %@KEYS% are read."};
// %@NAME% is the name after the cut, and %@LENGTH% the limit that it exceeded.
inline constexpr Text kRptTypeNameCut{
    22324,
    "%@FILENAME%: the report style name of key %@KEY% is longer than %@LENGTH% characters; it is cut to \"%@NAME%\"."};

}  // namespace qv::text
