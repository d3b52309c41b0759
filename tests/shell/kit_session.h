// The real kit, started headless for the scope of a test with the virtual
// clock on, and shut down afterwards.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "shell/kit.h"
#include "tests/support/headless_kit.h"

class KitSession {
public:
    KitSession() : started(headless_kit::Start())
    {
        EXPECT_TRUE(started) << "the kit did not start headless";
        headless::UseVirtualClock(true);
    }
    ~KitSession()
    {
        if (started) {
            headless_kit::Stop();
        }
    }
    KitSession(const KitSession&) = delete;
    KitSession& operator=(const KitSession&) = delete;

    bool Started() const { return started; }

private:
    const bool started;
};
