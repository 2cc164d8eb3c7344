#include "engine/core/settings.h"

#include "support/test_host.h"

namespace qv {
namespace {

using Settings = HostTest;

// Reading a profile value trims its blanks and takes off a pair of quotes around it, as the system does: whatever a
// value holds, it reads back as it was written.
TEST_F(Settings, AValueReadsBackAsItWasWritten) {
    for (const std::string_view value :
         {"plain", "a b", " a", "a\t", "\"a\"", "'a'", "\"\"", "\"a", "a'", "'a\"", "\""}) {
        ASSERT_TRUE(IniWriteString("pdmrpt.ini", "Report Types", "Type1", value));
        EXPECT_EQ(IniReadString("pdmrpt.ini", "Report Types", "Type1"), value) << value;
    }
    // A line break would begin a key of its own.
    ASSERT_TRUE(IniWriteString("pdmrpt.ini", "Report Types", "Type1", "a\r\nType2=b"));
    EXPECT_EQ(IniReadString("pdmrpt.ini", "Report Types", "Type1"), "a  Type2=b");
}

}  // namespace
}  // namespace qv
