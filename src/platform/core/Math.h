#pragma once
#include <cmath>

/// A 2D vector in world units.
struct Vec2 {
    float x = 0;  ///< horizontal component
    float y = 0;  ///< vertical component

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    /// Length of the vector.
    float Length() const { return std::sqrt(x * x + y * y); }
    /// Squared length (no square root).
    constexpr float SqrLength() const { return x * x + y * y; }
    /// Unit vector in the same direction, or (0, 0) for a zero vector.
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{};
    }
};

/// A 3D vector; z is depth and the third axis of scale.
struct Vec3 {
    float x = 0;  ///< x component
    float y = 0;  ///< y component
    float z = 0;  ///< z component

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    /// The x and y components.
    constexpr Vec2 xy() const { return {x, y}; }
    /// Squared length of the full 3D vector.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
};

/// An RGBA colour with components from 0 to 1.
struct Color {
    float r = 1;  ///< red 0..1
    float g = 1;  ///< green 0..1
    float b = 1;  ///< blue 0..1
    float a = 1;  ///< opacity 0..1

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    /// A colour from 8-bit components.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr bool operator==(const Color&) const = default;
};

/// The whole part of `f` (toward zero) as an int, saturating at the int limits, 0 for a value that is not a
/// number: a float converted to int never overflows (which is undefined), however large the data made it.
inline int WholePart(float f) {
    if (!(f == f)) return 0;
    if (f >= 2147483648.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(f);
}

/// Degrees per radian, as the game computes angles (atan2 x 57.29578).
inline constexpr float kRad2Deg = 57.29578f;
/// Radians per degree.
inline constexpr float kDeg2Rad = 0.017453292f;

/// Angle of (dx, dy) in degrees, counter-clockwise from +x.
inline float AngleDeg(float dy, float dx) {
    return std::atan2(dy, dx) * kRad2Deg;
}

/// Rotates v by the given angle in degrees.
inline Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
