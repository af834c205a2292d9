// The desktop: a blocking main loop that sleeps until each frame is due, and a window that keeps 16:9.
#if !defined(__EMSCRIPTEN__)
#include <chrono>
#include <thread>

#include "platform/app/PlatformDriver.h"

bool FillsWideScreens() {
    return false;
}

int RunMainLoop(std::unique_ptr<FrameDriver> driver) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (;;) {
        float dt = 1.0f / 30.0f;
        if (!driver->Headless()) {
            const int rate = driver->TargetRate();
            auto due =
                last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            std::this_thread::sleep_until(due);
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (!driver->Frame(dt)) break;
    }
    return driver->Finish();
}
#endif
