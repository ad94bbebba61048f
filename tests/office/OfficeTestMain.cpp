// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfficeTestSupport.h"

#include <cstring>
#include <gtest/gtest.h>

// "--make-fixtures" makes the shared documents once before the office tests run (a CTest fixture).
int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--make-fixtures") == 0)
        return leafsmith::test::MakeOfficeFixtures() ? 0 : 1;
    testing::InitGoogleTest(&argc, argv);
    // The shared office ends after the last test, while the UNO runtime it talks through is still there.
    struct SharedOfficeEnd : testing::Environment {
        void TearDown() override { leafsmith::test::EndSharedOffice(); }
    };
    testing::AddGlobalTestEnvironment(new SharedOfficeEnd);
    return RUN_ALL_TESTS();
}
