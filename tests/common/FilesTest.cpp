#include "common/Files.h"
#include "common/Error.h"

#include <gtest/gtest.h>

using namespace leafsmith;

TEST(WholeFiles, WriteErrorsNameWhatFailed) {
    // /dev/full opens and then refuses every byte: the short write of a full disk.
    try {
        WriteWholeFile("/dev/full", "bytes");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Stream write error");
    }
    try {
        (void)ReadWholeFile("/");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"/\". Is a directory");
    }
}
