#pragma once
// The ranges a component's data fields may take. Data outside its field's range is refused by the loader
// (and --check) with the file, the JSON path and the range; game code that writes such a field from computed
// values keeps it inside with SetClamped. The named ranges (namespace range) cover the usual kinds of field,
// generous enough for tuning and tight enough that nothing downstream (the physics engine, int conversions,
// allocations) can fail on them.
#include <type_traits>

class Component;

/// The least and greatest value a number field (or each coordinate of a vector field) may hold.
struct FieldRange {
    double min;
    double max;

    /// `v` moved into the range (NaN becomes the minimum).
    constexpr float Clamp(float v) const {
        if (!(v >= min)) return static_cast<float>(min);
        return v > max ? static_cast<float>(max) : v;
    }
    constexpr int Clamp(int v) const {
        if (v < min) return static_cast<int>(min);
        return v > max ? static_cast<int>(max) : v;
    }
};

/// Named ranges for the usual kinds of field: `.Range(range::kDuration)`.
namespace range {

/// Seconds: durations, cooldowns, delays, lifetimes (up to an hour).
inline constexpr FieldRange kDuration{0, 3600};
/// Seconds on a running clock that data may start early or late (a spawner's first wait, a timer).
inline constexpr FieldRange kClock{-3600, 3600};
/// World units per second, either way.
inline constexpr FieldRange kSpeed{-10000, 10000};
/// Degrees per second, either way.
inline constexpr FieldRange kTurnSpeed{-100000, 100000};
/// Degrees, either way (ten turns).
inline constexpr FieldRange kAngle{-3600, 3600};
/// Health, damage and healing: whole-number display and int conversions stay exact well below this.
inline constexpr FieldRange kHealth{0, 1000000};
/// How many of something: waves, shots, coins, objects per burst.
inline constexpr FieldRange kCount{0, 10000};
/// Fractions, probabilities, alphas and weights from none to all.
inline constexpr FieldRange kUnit{0, 1};
/// Sizes, distances and reaches in world units.
inline constexpr FieldRange kLength{0, 10000};
/// Offsets and signed distances in world units.
inline constexpr FieldRange kOffset{-10000, 10000};
/// Places in the world (as far as an object may be placed).
inline constexpr FieldRange kCoordinate{-1000000, 1000000};
/// Multipliers and scale factors.
inline constexpr FieldRange kFactor{0, 1000};
/// Multipliers that may flip a direction.
inline constexpr FieldRange kSignedFactor{-1000, 1000};
/// Screen and canvas pixels: sizes, offsets and places on a canvas, either way.
inline constexpr FieldRange kPixels{-100000, 100000};
/// Forces and impulses, either way.
inline constexpr FieldRange kForce{-1000000, 1000000};
/// Coins, prices and scores.
inline constexpr FieldRange kMoney{0, 100000000};
/// Frames or steps on a running counter, either way (about nine hours at 30 frames a second).
inline constexpr FieldRange kFrames{-1000000, 1000000};
/// Kills and other tallies.
inline constexpr FieldRange kTally{0, 1000000};
/// Whole percentages.
inline constexpr FieldRange kPercent{0, 100};
/// Sizes and margins in screen or canvas pixels.
inline constexpr FieldRange kPixelSize{0, 100000};
/// Drawing order among sprites, texts, trails and canvases.
inline constexpr FieldRange kSortingOrder{-32768, 32767};
/// Zoom factors of a view: never zero, which would divide by it.
inline constexpr FieldRange kZoom{0.01, 100};
/// Physics layer masks: any set of the 32 layers.
inline constexpr FieldRange kLayerMask{-2147483648.0, 2147483647.0};
/// Values of a slider and other plain numbers of the interface.
inline constexpr FieldRange kValue{-1000000, 1000000};
/// A level of the campaign (0 where none).
inline constexpr FieldRange kLevel{0, 8};

}  // namespace range

/// Moves the number or vector field at `field` inside the component into the range it declares to data
/// (an address that is no field of the component is left as it is).
void ClampFieldToRange(Component& c, void* field);

/// Stores `value` in the field and keeps it inside the range the field declares to data.
template <class C, class T, class F>
void SetClamped(C& c, F T::*member, std::type_identity_t<F> value) {
    static_assert(std::is_base_of_v<T, C>);
    c.*member = value;
    ClampFieldToRange(c, &(c.*member));
}
