// Everything that moves in a level must stand out from every level's floor: the player in each of the
// eight body colours, every enemy and boss, and every shot. A figure reads when its picture as a whole, its
// edge pixels or one of the outline rings its renderer draws around them contrast at least 3:1 with the floor
// (the usual minimum for shapes), so a dark body on a dark floor needs a light outline and a light shot on
// sand a dark one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/GameRegistry.h"
#include "platform/app/Platform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "player/bulletController.h"
#include "support/ShippedAssets.h"
#include "support/TestWorld.h"

namespace {

constexpr double kReads = 3.0;

double Channel(float c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Over(Color top, Color floor) {
    const float a = top.a;
    return {top.r * a + floor.r * (1 - a), top.g * a + floor.g * (1 - a), top.b * a + floor.b * (1 - a), 1};
}
Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The mean colour of the opaque pixels that touch a clear pixel or the image's border: the sprite's edge.
Color EdgeColour(const Bitmap& img) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    auto clear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= img.width || y >= img.height || img.At(x, y).a < 128;
    };
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (clear(x, y)) continue;
            if (!clear(x - 1, y) && !clear(x + 1, y) && !clear(x, y - 1) && !clear(x, y + 1)) continue;
            r += img.At(x, y).r, g += img.At(x, y).g, b += img.At(x, y).b;
            ++n;
        }
    }
    if (n == 0) return {0, 0, 0, 0};
    return {float(r / n / 255), float(g / n / 255), float(b / n / 255), 1};
}

Color MeanColour(const Bitmap& img) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (const Rgba8& p : img.pixels) {
        if (p.a < 128) continue;
        r += p.r, g += p.g, b += p.b;
        ++n;
    }
    if (n == 0) return {0, 0, 0, 0};
    return {float(r / n / 255), float(g / n / 255), float(b / n / 255), 1};
}

struct Floor {
    std::string name;
    Color colour;
};

class Readability : public ::testing::Test {
protected:
    void SetUp() override {
        Engine& e = w.engine();
        RegisterPlatformComponents(e.registry());
        RegisterGameComponents(e.registry());
        db = std::make_unique<AssetDatabase>(e.registry(), e.templates(), ShippedCatalog());
        db->Load(ShippedAssetsDir());
        ASSERT_TRUE(sprites.LoadDirectory(ShippedAssetsDir() + "/sprites"));
        for (const std::string& name : e.templates().names()) {
            if (name.rfind("Arena", 0) == 0) CollectFloors(e.templates().Find(name));
        }
    }
    void CollectFloors(const GameObject* o) {
        if (const auto* sr = o->GetComponent<SpriteRenderer>();
            sr && sr->sprite.find("floor") != std::string::npos) {
            const bool known = std::any_of(floors.begin(), floors.end(),
                                           [&](const Floor& f) { return f.name == sr->sprite; });
            const SpriteId id = sprites.Find(sr->sprite);
            if (!known && sprites.Valid(id))
                floors.push_back({sr->sprite, Times(MeanColour(sprites.Get(id).image), sr->color)});
        }
        for (const GameObject* c : o->children()) CollectFloors(c);
    }
    // Checks one figure on every floor; `what` names it in the failure.
    void ExpectReads(const std::string& what, const SpriteRenderer& sr, Color tint) {
        const SpriteId id = sprites.Find(sr.sprite);
        ASSERT_TRUE(sprites.Valid(id)) << what << ": no sprite " << sr.sprite;
        const Color edge = Times(EdgeColour(sprites.Get(id).image), tint);
        const Color whole = Times(MeanColour(sprites.Get(id).image), tint);
        for (const Floor& f : floors) {
            const double own = std::max(Contrast(edge, f.colour), Contrast(whole, f.colour));
            double rim = 0;
            for (Color ring : {sr.outlineColor, sr.outerOutlineColor}) {
                if (ring.a > 0) rim = std::max(rim, Contrast(Over(ring, f.colour), f.colour));
            }
            EXPECT_GE(std::max(own, rim), kReads)
                << what << " sinks into " << f.name << " (picture " << own << ":1, outline " << rim
                << ":1): give its SpriteRenderer an outlineColor that stands out";
        }
    }
    TestWorld w;
    std::unique_ptr<AssetDatabase> db;
    SpriteLibrary sprites;
    std::vector<Floor> floors;
};

TEST_F(Readability, ThePlayerInEveryBodyColourStandsOutOnEveryFloor) {
    ASSERT_GE(floors.size(), 6u) << "the floors of the levels were found";
    const GameObject* player = w.engine().templates().Find("Player");
    ASSERT_NE(player, nullptr);
    const auto* body = player->GetComponent<SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    for (int colour = 1; colour <= 8; ++colour)
        ExpectReads("the player in colour " + std::to_string(colour), *body,
                    PlayerController::BodyColor(colour));
}

TEST_F(Readability, EveryEnemyAndEveryShotStandsOutOnEveryFloor) {
    ASSERT_GE(floors.size(), 6u);
    int checked = 0;
    for (const std::string& name : w.engine().templates().names()) {
        const GameObject* t = w.engine().templates().Find(name);
        const bool figure = t->tag == "Enemy" || t->tag == "EnemyBullet" || t->tag == "Rocket" ||
                            t->tag == "Arrow" || t->GetComponent<bulletController>() != nullptr;
        const auto* sr = t->GetComponent<SpriteRenderer>();
        if (!figure || !sr || sr->sprite.empty()) continue;
        ExpectReads(name, *sr, sr->color);
        ++checked;
    }
    EXPECT_GE(checked, 30) << "the enemies, bosses and shots of the shipped templates";
}

}  // namespace
