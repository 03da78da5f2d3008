/*
 * Feeds made-up times to the batch progress display and compares all it wrote, for a terminal and
 * for a log.
 */
#include <gtest/gtest.h>
#include <sstream>
#include "app/BatchProgress.hpp"

TEST(BatchProgress, ATerminalGetsOneLineRedrawnAFewTimesASecond) {
    std::ostringstream err;
    BatchProgress p(err, 200, true);
    p.update(0, 0, 0.1);
    p.update(1, 0, 0.15); // too soon after the last
    p.update(37, 1, 12.4);
    // Only 0.1 s after the last redraw, so it is dropped; finish() draws whatever the time.
    p.update(9, 0, 12.5);
    p.finish(200, 1, 30);
    EXPECT_EQ(err.str(), "\rraces 0/200, 0.1 s"
                         "\rraces 37/200, 1 failed, 12.4 s"
                         "\rraces 200/200, 1 failed, 30.0 s\n");
}

TEST(BatchProgress, ALogGetsALineEveryFewSecondsAndTheLastOnce) {
    std::ostringstream err;
    BatchProgress p(err, 20, false);
    p.update(0, 0, 0.1);
    for (double t = 0.2; t < 5; t += 0.1) p.update(1, 0, t);
    // 5.1 s after the first line, so due again.
    p.update(12, 0, 5.2);
    p.update(20, 0, 10.3);
    p.finish(20, 0, 10.4); // on screen already
    EXPECT_EQ(err.str(), "races 0/20, 0.1 s\nraces 12/20, 5.2 s\nraces 20/20, 10.3 s\n");
}
