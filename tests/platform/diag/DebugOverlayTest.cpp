/*
 * Drives the debug overlay through its key, its text lines and its pixels. The first test feeds
 * key states through an Input object and watches visibility and frame timing change together; the
 * others pass no Input and call SetVisible directly. Frames must run after the overlay is shown
 * before its timings hold anything, because measuring goes on only while it is visible.
 */
#include "platform/diag/DebugOverlay.h"

#include "DiagTestKit.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "support/PhysicsWorldFixture.h"
#include "support/RenderTestKit.h"

namespace diagtest {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

// Puts the lines into one text, so that a failed check prints all that the overlay showed.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(DebugOverlay, F3ShowsAndHidesItAndSwitchesFrameTimingWithIt) {
    PhysicsTestWorld w;
    Input keys;
    DebugOverlay* overlay = DebugOverlay::Install(w.engine(), &keys);
    EXPECT_FALSE(overlay->visible());
    // The first list holds the keys that are down, the second those pressed in this frame; only
    // the second may toggle the overlay.
    keys.SetKeys({"f3"}, {"f3"});
    w.Frames(1);
    EXPECT_TRUE(overlay->visible());
    EXPECT_TRUE(w.engine().frameTiming());
    keys.SetKeys({"f3"}, {});  // held, not pressed again
    w.Frames(1);
    EXPECT_TRUE(overlay->visible());
    keys.SetKeys({"f3"}, {"f3"});
    w.Frames(1);
    EXPECT_FALSE(overlay->visible());
    EXPECT_FALSE(w.engine().frameTiming());
}

TEST(DebugOverlay, ShowsTheFrameSplitCountsAndScene) {
    PhysicsTestWorld w;
    DebugOverlay* overlay = DebugOverlay::Install(w.engine(), nullptr);
    overlay->SetVisible(true);
    w.Ball("A", {0, 0});
    w.Ball("B", {3, 0});
    auto* dummy = w.Create("Dummy")->AddComponent<Dummy>();
    w.Frames(2);
    // Blink begins by waiting 0.1 s, so after one more frame it is still pending and counts as the
    // one running routine. The Dummy has no body, which gives three objects but two bodies.
    dummy->StartRoutine("Blink");
    w.Frames(1);
    const Engine::FrameTimings& t = w.engine().frameTimings();
    EXPECT_GT(t.physics + t.updates + t.routines + t.draw + t.input + t.cleanup, 0)
        << "measured while it shows";
    const std::vector<std::string> lines = overlay->Lines(w.engine());
    EXPECT_TRUE(Has(lines, " fps")) << Joined(lines);
    for (const char* part : {"frame ", "physics ", "updates ", "routines ", "drawing ", "objects 3",
                             "bodies 2", "routines 1", "scene Test"}) {
        EXPECT_TRUE(Has(lines, part)) << part << " in\n" << Joined(lines);
    }
}

TEST(DebugOverlay, IsDrawnOverTheSceneOnlyWhileItShows) {
    TestWorld w;
    RenderSystem* rs = InstallHeadlessRender(w);
    ASSERT_NE(rs, nullptr);
    DebugOverlay* overlay = DebugOverlay::Install(w.engine(), nullptr);
    w.Frames(1);
    // Pixels of the overlay's corner that differ from the picture without it.
    auto corner = [&] {
        // Only the drawing is repeated and no frame runs between two grabs, so the scene stands
        // still and any differing pixel comes from the overlay. The pixels are read before Present
        // is called.
        rs->DrawScene(w.scene());
        Bitmap img;
        EXPECT_TRUE(rs->device()->ReadPixels(img));
        rs->device()->Present();
        std::vector<Rgba8> out;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x) out.push_back(img.At(x, y));
        return out;
    };
    const std::vector<Rgba8> hidden = corner();
    overlay->SetVisible(true);
    const std::vector<Rgba8> shown = corner();
    int changed = 0;
    // Both pictures hold the same 200 x 80 = 16000 pixels in row order, so equal indices mean the
    // same place.
    for (size_t i = 0; i < hidden.size(); ++i) changed += !(hidden[i] == shown[i]);
    EXPECT_GT(changed, 1000) << "the panel and its text";
    overlay->SetVisible(false);
    EXPECT_TRUE(corner() == hidden);
}

}  // namespace
}  // namespace diagtest
