/*
 * Checks the display width computed from a column's precision and SQL type.
 */
#include "engine/dbaccess/result_set.h"

#include <gtest/gtest.h>
#include <sqlext.h>

namespace qv {
namespace {

TEST(ResultSet, DecimalsHoldTheirDigitsSignAndPointWithinACell) {
    // Decimals get three more than their precision, 15 giving 18, though 5 gets 12. The limit is
    // 256, reached at 253, and a precision of 0 gets it too.
    const struct {
        std::size_t precision;
        int16_t sqlType;
        std::size_t width;
    } cases[] = {
        {5, SQL_NUMERIC, 12},    {15, SQL_DECIMAL, 18}, {19, SQL_BIGINT, 22},     {253, SQL_NUMERIC, 256},
        {254, SQL_NUMERIC, 256}, {0, SQL_DECIMAL, 256}, {1000, SQL_NUMERIC, 256}, {9, SQL_INTEGER, 16},
        {30, SQL_VARCHAR, 30},   {0, SQL_VARCHAR, 256}, {4, SQL_BINARY, 4},       {20, SQL_DATE, 10},
    };
    for (const auto& [precision, sqlType, width] : cases) {
        EXPECT_EQ(OdbDisplayWidth(precision, sqlType), width) << precision << " of " << sqlType;
    }
}

}  // namespace
}  // namespace qv
