// The browser: the page calls back once per display refresh (60 times a second on most screens) and a
// game frame runs on the callbacks where one is due, so a 60 Hz display gets 30 frames. The page is the
// whole screen, whatever its shape, so the view widens to it.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "platform/app/PlatformDriver.h"

namespace {

struct WebLoop {
    std::unique_ptr<FrameDriver> driver;
    double last = 0;  // milliseconds on the page's clock: when the last frame ran
    double due = 0;   // when the next frame is due
    int frames = 0;   // game frames run, shown to the page as Module.gameFrames
};

// Refreshes come a little before or after their time: one this close to the due time runs the frame.
constexpr double kEarlyMs = 4;

void Refresh(void* arg) {
    auto* loop = static_cast<WebLoop*>(arg);
    const double now = emscripten_get_now();
    float dt = 1.0f / 30.0f;
    if (!loop->driver->Headless()) {
        if (now < loop->due - kEarlyMs) return;
        const double period = 1000.0 / loop->driver->TargetRate();
        // After a stall (a hidden tab) the frames start again from now instead of catching up.
        loop->due = now - loop->due > period ? now + period : loop->due + period;
        dt = static_cast<float>((now - loop->last) / 1000.0);
    }
    loop->last = now;
    const bool more = loop->driver->Frame(dt);
    EM_ASM({ Module.gameFrames = $0; }, ++loop->frames);
    if (more) return;
    emscripten_cancel_main_loop();
    loop->driver->Finish();
    delete loop;
}

}  // namespace

bool FillsWideScreens() {
    return true;
}

int RunMainLoop(std::unique_ptr<FrameDriver> driver) {
    auto* loop = new WebLoop{std::move(driver), emscripten_get_now(), 0, 0};
    // Does not return: the page goes on with the callbacks once the program's start has unwound.
    emscripten_set_main_loop_arg(Refresh, loop, 0, 1);
    return 0;
}
#endif
