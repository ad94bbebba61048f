// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfficeTestSupport.h"

#include <cstring>
#include <gtest/gtest.h>

// "--make-fixtures" makes the shared documents once before the office tests run (a CTest fixture).
int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--make-fixtures") == 0)
        return leafsmith::test::MakeOfficeFixtures() ? 0 : 1;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
