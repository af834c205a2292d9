#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevice.h"
#include "platform/input/ProgramInput.h"

namespace {

// The program's held fire reaches Input while it is set and is let go when cleared, even over a device that
// writes nothing (headless), while a tap lasts one frame.
TEST(ProgramInput, HeldFireLastsWhileSetAndATapOneFrame) {
    Engine engine;
    ProgramInput program;
    ProgramInputDevice device(std::make_unique<NullInputDevice>(), program);
    Input input;
    struct Step {
        bool hold, tap;
        bool held, tapped;
    };
    const Step steps[] = {
        {false, false, false, false}, {true, true, true, true},     {true, false, true, false},
        {true, false, true, false},   {false, false, false, false}, {false, true, false, true},
        {false, false, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        program.fireHeld = s.hold;
        if (s.tap) program.fireTap = true;
        device.Sample(input, engine);
        EXPECT_EQ(input.fireHeld(), s.held);
        EXPECT_EQ(input.fireTapped(), s.tapped);
    }
}

}  // namespace
