// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/StopToken.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace leafsmith;

namespace {

// The owner of what an interrupter reaches clears it before destroying that object: the clearing must
// wait for a stop request that is calling it at that moment.
TEST(StopToken, ClearingTheInterrupterWaitsForACallInProgress) {
    StopToken token;
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    token.SetInterrupter([&] {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        finished = true;
    });
    std::thread stopper([&] { token.RequestStop(); });
    while (!entered)
        std::this_thread::yield();
    token.SetInterrupter({});
    EXPECT_TRUE(finished) << "the interrupter was cleared while it ran";
    stopper.join();
}

TEST(StopToken, AnInterrupterSetAfterTheRequestRunsAtOnce) {
    StopToken token;
    token.RequestStop();
    int calls = 0;
    token.SetInterrupter([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(token.ThrowIfStopped(), Stopped);
}

} // namespace
