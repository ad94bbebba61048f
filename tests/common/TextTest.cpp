#include "common/Text.h"

#include <gtest/gtest.h>

using namespace leafsmith;

TEST(IsBlank, BlanksOnly) {
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("   "));
    EXPECT_FALSE(IsBlank(" a "));
    EXPECT_FALSE(IsBlank("\t"));
}
