// The desktop's main loop: a blocking loop that sleeps until each frame is due.
#if !defined(__EMSCRIPTEN__)
#include <chrono>
#include <thread>

#include "platform/app/MainLoop.h"

int RunMainLoop(std::unique_ptr<FrameDriver> driver) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (;;) {
        // Headless runs keep this fixed step and do not sleep, so their time does not depend on
        // the machine's speed.
        float dt = 1.0f / 30.0f;
        if (!driver->Headless()) {
            const int rate = driver->TargetRate();
            auto due =
                last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            std::this_thread::sleep_until(due);
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            // Counting from the actual wake-up, not from `due`, means a late frame is not followed
            // by a burst to catch up.
            last = now;
        }
        if (!driver->Frame(dt)) break;
    }
    return driver->Finish();
}
#endif
