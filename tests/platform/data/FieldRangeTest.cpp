// Every number a component takes from data has a range of its own, chosen for that field, and the
// component's own defaults lie inside it (so a range too narrow for the game shows here, not as a refused
// scene). Fields written by game code at run time stay inside their range through SetClamped.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "enemies/EnemyBullet.h"
#include "game/GameRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Register.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldRange.h"
#include "platform/data/DataLimits.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/Register.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerController.h"

namespace {

// Built once, on the first call, and shared by the tests below. It is returned by reference, so
// the class and field descriptions they look up stay in place while they loop.
ComponentRegistry& Everything() {
    static ComponentRegistry r = [] {
        ComponentRegistry out;
        RegisterPhysicsComponents(out);
        RegisterRenderComponents(out);
        RegisterUiComponents(out);
        RegisterAudioComponents(out);
        RegisterGameComponents(out);
        return out;
    }();
    return r;
}

// Unwraps lists down to the innermost item type, which is where the range of a list's numbers is
// kept: a list of Vec2 gives Vec2, and a type that is no list gives itself. The result refers into
// the type passed in, so that one must outlive it.
const FieldType& Element(const FieldType& t) {
    return t.kind == FieldKind::List ? Element(*t.element) : t;
}

// A vector counts as a number because its one range applies to each coordinate. A new numeric kind
// has to be added here, or the range test below skips it.
bool IsNumber(FieldKind k) {
    return k == FieldKind::Int || k == FieldKind::Float || k == FieldKind::Vec2 || k == FieldKind::Vec3;
}

TEST(FieldRanges, EveryNumberFieldOfEveryComponentHasARangeOfItsOwn) {
    std::string missing;
    for (const std::string& name : Everything().names()) {
        for (const FieldInfo& f : Everything().Find(name)->fields()) {
            const FieldType& t = Element(f.type);
            // Both ends must be finite; a range open on one side counts as missing. Names are
            // collected, not asserted one by one, so a single failure lists every field that lacks
            // a range.
            if (IsNumber(t.kind) && !(std::isfinite(t.minValue) && std::isfinite(t.maxValue)))
                missing += " " + name + "." + f.name;
        }
    }
    EXPECT_EQ(missing, "") << "fields without a range";
}

TEST(FieldRanges, EveryRangeHoldsItsComponentsDefaults) {
    std::string outside;
    for (const std::string& name : Everything().names()) {
        const ClassInfoBase& info = *Everything().Find(name);
        // A freshly created component still holds the defaults of its class, which are the values
        // compared with the ranges.
        std::unique_ptr<Component> c = info.Create();
        if (!c) continue;  // abstract
        for (const FieldInfo& f : info.fields()) {
            void* addr = f.address(c.get());
            const FieldType& t = Element(f.type);
            if (f.type.kind != FieldKind::List) {
                // FieldRangeProblem returns an empty string when the value fits.
                if (std::string p = FieldRangeProblem(t, addr); !p.empty())
                    outside += "\n" + name + "." + f.name + ": " + p;
                continue;
            }
            // For a list, each default item is tested against the item type's range, and its index
            // goes into the message. A list that is empty by default has nothing to test.
            for (size_t i = 0; i < f.type.listSize(addr); ++i) {
                if (std::string p = FieldRangeProblem(t, f.type.listAt(addr, i)); !p.empty())
                    outside += "\n" + name + "." + f.name + "/" + std::to_string(i) + ": " + p;
            }
        }
    }
    EXPECT_EQ(outside, "");
}

// One run-time write and the value the field must hold afterwards. The write returns a float, so a
// whole-number field is cast, as for health.
struct ClampCase {
    const char* name;
    std::function<float()> write;  // writes the field at run time and returns what it holds after
    float expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row works on a fresh component, so no row depends on another. Doubling a speed of -9000
// gives -18000, which stops at -10000, while 0.6 sped up by 2 stays inside the range and must come
// out as 1.2, untouched by the clamp.
std::vector<ClampCase> ClampCases() {
    // NaN compares false with everything, so a plain pair of less-than and greater-than tests
    // would let it through. The row that uses it expects the least value of the range, 0 for
    // damage.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    return {
        {"AbilitySpeedUpBeyondAnySpeed",
         [] {
             PlayerController p;
             p.moveSpeed = 0.6f;
             p.SpeedUp(1e30f);
             return p.moveSpeed;
         },
         10000},
        {"AbilitySpeedUpWithinRangeIsExact",
         [] {
             PlayerController p;
             p.moveSpeed = 0.6f;
             p.SpeedUp(2);
             return p.moveSpeed;
         },
         1.2f},
        {"FadedVolumeNeverBelowSilence",
         [] {
             AudioSource a;
             SetClamped(a, &AudioSource::volume, 0.0f - 0.01f);
             return a.volume;
         },
         0},
        {"DoubledBulletSpeedBothWays",
         [] {
             EnemyBullet b;
             b.speed = -9000;
             SetClamped(b, &EnemyBullet::speed, b.speed * 2);
             return b.speed;
         },
         -10000},
        {"WideningCameraStopsAtItsLargestView",
         [] {
             FollowCamera f;
             SetClamped(f, &FollowCamera::orthographicSize, 3e38f);
             return f.orthographicSize;
         },
         10000},
        {"NotANumberBecomesTheLeast",
         [] {
             EnemyBullet b;
             SetClamped(b, &EnemyBullet::damage, kNaN);
             return b.damage;
         },
         0},
        {"WholeNumberHealth",
         [] {
             PlayerController p;
             SetClamped(p, &PlayerController::health, -5);
             return static_cast<float>(p.health);
         },
         0},
    };
}

class FieldClampCases : public ::testing::TestWithParam<ClampCase> {};

TEST_P(FieldClampCases, RunTimeWritesStayInTheDeclaredRange) {
    // Compares with a tolerance of a few float steps, because 0.6 has no exact binary form.
    EXPECT_FLOAT_EQ(GetParam().write(), GetParam().expected);
}

// Only the coordinate outside the range moves: a pivot of (2, 0.25) becomes (1, 0.25), and the 7
// beside -3e38 is kept.
TEST(FieldRanges, RunTimeVectorWritesAreClampedOnEachCoordinate) {
    UIRect r;
    SetClamped(r, &UIRect::pivot, Vec2{2, 0.25f});
    EXPECT_EQ(r.pivot, (Vec2{1, 0.25f}));
    SetClamped(r, &UIRect::anchoredPosition, Vec2{-3e38f, 7});
    EXPECT_EQ(r.anchoredPosition, (Vec2{-100000, 7}));
}

INSTANTIATE_TEST_SUITE_P(FieldRanges, FieldClampCases, ::testing::ValuesIn(ClampCases()),
                         [](const ::testing::TestParamInfo<ClampCase>& i) { return i.param.name; });

}  // namespace
