#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"
#include "support/RenderTestKit.h"
#include "support/ShippedAssets.h"
#include "support/TestWorld.h"

namespace {

TEST(ParticleSystem, BurstRateLifetimeAndStop) {
    TestWorld w;
    GameObject* o = w.Create("Fx", {5, 5, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->burst = 20;
    ps->rateOverTime = 30;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 2;
    ps->shape = 0;
    ps->looping = false;
    ps->duration = 1;
    w.Frames(1);  // start: the burst, then one frame of rate
    EXPECT_EQ(ps->particleCount(), 21);
    int flown = 0;
    for (const auto& p : ps->particles()) {
        flown += std::abs((p.position - Vec2{5, 5}).Length() - 2.0f / 30) < 1e-3f;  // one frame at speed 2
        EXPECT_NEAR(p.velocity.Length(), 2, 1e-3);
    }
    EXPECT_EQ(flown, 20) << "the burst flew one frame; the newest particle was born at the end of it";
    w.Frames(14);  // 0.5 s: the burst has died, about 15 from the rate live
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    w.Frames(16);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // A cone shoots along the object's x axis.
    ps->shape = 2;
    ps->coneAngle = 10;
    o->SetRotation(90);
    ps->Play();
    for (const auto& p : ps->particles()) EXPECT_GT(p.velocity.y, 2 * 0.98f);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(TrailRenderer, KeepsPointsForItsTimeOnly) {
    TestWorld w;
    GameObject* o = w.Create("Shot");
    auto* tr = o->AddComponent<TrailRenderer>();
    tr->time = 0.2f;
    for (int i = 0; i < 30; ++i) {
        o->SetPosition({i * 0.5f, 0, 0});
        w.Frames(1);
    }
    // 0.2 s at 30 frames per second: about 6 points, the newest where the object is.
    EXPECT_NEAR(double(tr->points().size()), 6, 1);
    EXPECT_FLOAT_EQ(tr->points().back().position.x, 29 * 0.5f);
    tr->emitting = false;
    w.Frames(8);
    EXPECT_TRUE(tr->points().empty());
}

// A small scene drawn through the whole system: camera, sprites, sorting, text, particles.
TEST(RenderSystem, DrawsAFixtureSceneWithExpectedColours) {
    TestWorld w;
    RenderSystem* rs = InstallHeadlessRender(w);
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(rs->assetErrors().empty());
    AddMainCamera(w, 4.5f, Color::FromBytes(10, 20, 30));  // 80 view pixels per unit

    auto square = [&](const char* name, Vec3 pos, Color c, const char* layer, int order) {
        GameObject* o = w.Create(name, pos);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = "square";  // 8 x 8 pixels at 8 per unit: one unit
        sr->color = c;
        sr->sortingLayerName = layer;
        sr->sortingOrder = order;
        return o;
    };
    square("Red", {0, 0, 0}, Color(1, 0, 0), "Default", 0);
    square("Blue", {0.5f, 0, 0}, Color(0, 0, 1), "Background", 50);  // later, but on a layer below
    GameObject* big = square("Green", {-4, 2, 0}, Color(0, 1, 0), "Default", 0);
    big->SetLocalScale({2, 1, 1});
    square("Hidden", {4, -2, 0}, Color(1, 1, 1), "Default", 0)->SetActive(false);
    GameObject* text = w.Create("Damage", {4, 2, 0});
    auto* wt = text->AddComponent<WorldText>();
    wt->text = "25";
    wt->fontSize = 1;
    wt->color = Color(1, 1, 0);
    wt->sortingLayerName = "Numbers";
    w.Frames(1);
    rs->DrawScene(w.scene());
    Bitmap img;
    ASSERT_TRUE(rs->device()->ReadPixels(img));
    rs->device()->Present();
    auto at = [&](float x, float y) { return img.At(int(640 + x * 80), int(360 - y * 80)); };
    EXPECT_EQ(at(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(0.8f, 0), (Rgba8{0, 0, 255, 255}));       // the blue square's uncovered right part
    EXPECT_EQ(at(-4.9f, 2.4f), (Rgba8{0, 255, 0, 255}));   // scaled twice as wide
    EXPECT_EQ(at(-2.8f, 2.0f), (Rgba8{10, 20, 30, 255}));  // just past it
    EXPECT_EQ(at(4, -2), (Rgba8{10, 20, 30, 255}));        // inactive objects are not drawn
    int yellow = 0;
    for (int y = -40; y <= 40; ++y)
        for (int x = -40; x <= 40; ++x) {
            const Rgba8 p = img.At(640 + 320 + x, 360 - 160 + y);
            yellow += p.r > 200 && p.g > 200 && p.b < 60;
        }
    EXPECT_GT(yellow, 200) << "the damage number";

    // A screenshot is written headless at the asked frame.
    const std::string path = ::testing::TempDir() + "render_system.png";
    std::remove(path.c_str());
    rs->RequestScreenshot(path, rs->framesSeen() + 2);
    w.Frames(1);
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
    w.Frames(1);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    if (f) std::fclose(f);
}

TEST(RenderSystem, WithoutADeviceStillServesSpritesAndAnimations) {
    TestWorld w;
    RenderSetup setup;
    setup.noDevice = true;
    setup.assetsDir = ShippedAssetsDir();
    std::string error;
    RenderSystem* rs = RenderSystem::Install(w.engine(), setup, error);
    ASSERT_NE(rs, nullptr) << error;
    EXPECT_EQ(rs->device(), nullptr);
    EXPECT_NE(w.engine().service<SpriteLibrary>(), nullptr);
    EXPECT_NE(w.engine().service<SpriteLibrary>()->Find("player_body"), kNoSprite);
    EXPECT_NE(w.engine().service<AnimationLibrary>(), nullptr);
    w.Frames(3);  // nothing to draw, nothing breaks
    EXPECT_EQ(rs->framesSeen(), 3);
}

}  // namespace
