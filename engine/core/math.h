// Small value types for positions, rotations and colours; plain structs, no hidden state.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison of the floats, with no tolerance; computed values that should be equal may
    // differ by rounding.
    constexpr bool operator==(const Vec2&) const = default;
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vec3&) const = default;
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

// Multiplies component by component, unlike Dot and Cross.
constexpr Vec3 Scale(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the arguments sets the sign: Right cross Up is Forward, and swapping them gives its
// opposite.
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vec3& v) {
    return std::sqrt(Dot(v, v));
}
inline float Distance(const Vec3& a, const Vec3& b) {
    return Length(a - b);
}
// A vector too short to have a dependable direction gives zero instead of a division by almost
// nothing. Callers such as LookRotation test for that zero.
inline Vec3 Normalized(const Vec3& v) {
    const float len = Length(v);
    return len > 1e-6f ? v / len : Vec3{};
}
// `t` is not clamped, so values outside 0..1 extrapolate: from 2 to 6 at 1.5 gives 8 in each
// component.
constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Does not overshoot: with a step of 3 towards x = 10, a start at 0 gives 3 and a start at 8 gives
// exactly 10. Returning `to` itself lets callers compare for arrival.
inline Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
    const Vec3 d = to - from;
    const float len = Length(d);
    if (len <= maxStep || len < 1e-6f) return to;
    return from + d / len * maxStep;
}

// Unit quaternion; Euler angles are degrees applied Z, then X, then Y (yaw last), the usual order for a
// top-down world where yaw is the rotation that matters.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    // A unit quaternion holds the sine and cosine of half the angle, hence the 0.5. The axis may
    // have any length that Normalized accepts.
    static Quat AngleAxis(float degrees, const Vec3& axis) {
        const Vec3 n = Normalized(axis);
        const float h = degrees * kDeg2Rad * 0.5f;
        const float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // In a product the right-hand rotation acts first, so this order gives Z, X, Y. A yaw of 90
    // turns Forward into Right.
    static Quat Euler(const Vec3& deg) {
        return AngleAxis(deg.y, Vec3::Up()) * AngleAxis(deg.x, Vec3::Right()) *
               AngleAxis(deg.z, Vec3::Forward());
    }
    // Builds yaw and pitch with no roll. A direction of zero length gives the identity.
    static Quat LookRotation(const Vec3& forward) {
        const Vec3 f = Normalized(forward);
        if (Length(f) < 1e-6f) return {};
        const float yaw = std::atan2(f.x, f.z) * kRad2Deg;
        // Negated because a positive turn about X tips Forward downwards, so looking up needs a
        // negative pitch. The clamp keeps rounding just past 1 from making asin return NaN.
        const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad2Deg;
        return Euler({pitch, yaw, 0});
    }
    // (a * b) * v equals a * (b * v); the order matters.
    constexpr Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates with two cross products instead of building a matrix. The shortcut holds for unit
    // quaternions; another length would distort the result.
    constexpr Vec3 operator*(const Vec3& v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    // Flipping the vector part inverts a unit quaternion; there is no division by the length.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Vec3 EulerAngles() const;
};

inline Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): yaw (Y), pitch (X), roll (Z), each in [0, 360).
    const float sinp = 2.0f * (w * x - y * z);
    float pitch;
    // Rounding can push the sine past 1, where asin returns NaN, so pitch is pinned to a quarter
    // turn with the same sign.
    if (std::fabs(sinp) >= 1.0f)
        pitch = std::copysign(kPi / 2, sinp);
    else
        pitch = std::asin(sinp);
    const float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    const float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    // atan2 and asin give signed angles, so a pitch of -30 comes back as 330. Compare angles with
    // that in mind.
    auto wrap = [](float r) {
        float d = r * kRad2Deg;
        while (d < 0) d += 360.0f;
        while (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

// Turns from a to b at an even rate; `b` is taken by value because it may be negated below.
inline Quat Slerp(const Quat& a, Quat b, float t) {
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation. A negative cosine means the long way round, so negating b
    // picks the shorter arc.
    if (cosom < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    float s0 = 1 - t, s1 = t;
    // For nearly equal rotations sinom approaches zero and the division would be unstable, so the
    // plain linear weights are kept.
    if (cosom < 0.9995f) {
        const float om = std::acos(cosom), sinom = std::sin(om);
        s0 = std::sin((1 - t) * om) / sinom;
        s1 = std::sin(t * om) / sinom;
    }
    Quat r{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
    // Linear weights shorten the result slightly; rescaling brings it back to unit length.
    const float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / n, r.y / n, r.z / n, r.w / n};
}

// A default Color is opaque white, not transparent or black.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
// Blends alpha like the other channels and, as with the other Lerps, does not clamp `t`.
constexpr Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// "#rrggbb" or "#rrggbbaa"; false when the text is not a colour.
bool ParseHexColor(const char* text, Color& out);

}  // namespace eng
