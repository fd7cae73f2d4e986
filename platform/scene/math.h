/*
 * Plain value types for vectors, rotations and affine transforms. Positions, rotations and scales
 * are combined by Affine::trs into one matrix, which can be multiplied, inverted and applied to
 * points. Operations return new values and leave their operands unchanged.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // t isn't clamped: between 2 and 4, t = 0.5 gives 3 and t = 1.5 gives 5.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    // Compares components, not rotations: q and its negation turn a vector the same way but are
    // unequal.
    friend bool operator==(const Quat&, const Quat&) = default;

    static Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees);
    static Quat euler(float xDegrees, float yDegrees, float zDegrees);
    Quat operator*(const Quat& o) const;
    Vec3 rotate(Vec3 v) const;
    // The conjugate equals the inverse only for a unit quaternion; normalize first if the length
    // may have drifted.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    // Spherical interpolation along the shorter arc.
    static Quat slerp(const Quat& a, const Quat& b, float t);
    // Rotation about z in degrees, for 2-D objects.
    float zDegrees() const;
};

// Affine transform as a 3x4 matrix (rotation-scale in m[0..2][0..2], translation in m[i][3]).
struct Affine {
    // Starts as the identity, so a default Affine leaves points where they are.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine trs(Vec3 position, const Quat& rotation, Vec3 scale);
    Affine operator*(const Affine& o) const;
    Vec3 apply(Vec3 p) const;
    Vec3 applyVector(Vec3 v) const;
    Affine inverse() const;
    Vec3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace engine
