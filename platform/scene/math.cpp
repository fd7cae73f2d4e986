/*
 * Builds, combines, inverts and applies rotations, held as quaternions, and affine transforms,
 * held as three rows of four numbers. In a product of either kind the right operand acts first,
 * and Affine::trs turns a quaternion into matrix form. Angles are degrees at the interface and
 * radians inside. A zero axis, zero quaternion or zero determinant gives a fallback value instead
 * of a division by zero.
 */
#include "platform/scene/math.h"

#include <numbers>

namespace engine {

namespace {
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    const float length = axis.length();
    if (length == 0) {
        return identity();
    }
    const float half = degrees * kDegreesToRadians * 0.5f;
    // Dividing by the length lets the axis have any non-zero length: (0, 0, 2) with 90 degrees
    // gives s = 0.354, so z = 0.707 and w = 0.707, a unit quaternion.
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::euler(float xDegrees, float yDegrees, float zDegrees) {
    // Applied z first, then x, then y, like the usual game-engine convention.
    return axisAngle({0, 1, 0}, yDegrees) * axisAngle({1, 0, 0}, xDegrees) * axisAngle({0, 0, 1}, zDegrees);
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    const Quat p{v.x, v.y, v.z, 0};
    const Quat r = (*this) * p * inverse();
    return {r.x, r.y, r.z};
}

Quat Quat::normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0) {
        return identity();
    }
    return {x / n, y / n, z / n, w / n};
}

Quat Quat::slerp(const Quat& a, const Quat& b, float t) {
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    Quat end = b;
    // A quaternion and its negation are the same rotation; negating one end when the dot product
    // is negative takes the shorter way round.
    if (cosine < 0) {
        cosine = -cosine;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations sin(angle) approaches zero and the division below would lose
    // precision, so the parts are blended linearly and brought back to unit length.
    if (cosine > 0.9995f) {
        const Quat mixed{a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                         a.w + (end.w - a.w) * t};
        return mixed.normalized();
    }
    const float angle = std::acos(cosine);
    const float sa = std::sin((1 - t) * angle) / std::sin(angle);
    const float sb = std::sin(t * angle) / std::sin(angle);
    return Quat{a.x * sa + end.x * sb, a.y * sa + end.y * sb, a.z * sa + end.z * sb, a.w * sa + end.w * sb}
        .normalized();
}

// The heading of the rotated x axis in the xy plane, for a unit quaternion. The result lies within
// -180 to 180, so a turn of 270 degrees reads as -90.
float Quat::zDegrees() const {
    const float siny = 2 * (w * z + x * y);
    const float cosy = 1 - 2 * (y * y + z * z);
    return std::atan2(siny, cosy) / kDegreesToRadians;
}

Affine Affine::trs(Vec3 position, const Quat& rotation, Vec3 scale) {
    // The matrix terms below hold only for a unit quaternion. Scale multiplies whole columns, so
    // it acts before the rotation, and position comes last: scale 2, 90 degrees about z and
    // position (5, 0, 0) take (1, 0, 0) to (5, 2, 0).
    const Quat q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Affine a;
    a.m[0][0] = (1 - 2 * (yy + zz)) * scale.x;
    a.m[0][1] = (2 * (xy - wz)) * scale.y;
    a.m[0][2] = (2 * (xz + wy)) * scale.z;
    a.m[1][0] = (2 * (xy + wz)) * scale.x;
    a.m[1][1] = (1 - 2 * (xx + zz)) * scale.y;
    a.m[1][2] = (2 * (yz - wx)) * scale.z;
    a.m[2][0] = (2 * (xz - wy)) * scale.x;
    a.m[2][1] = (2 * (yz + wx)) * scale.y;
    a.m[2][2] = (1 - 2 * (xx + yy)) * scale.z;
    a.m[0][3] = position.x;
    a.m[1][3] = position.y;
    a.m[2][3] = position.z;
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            // The unstored fourth row counts as 0 0 0 1, so only the last column adds this
            // transform's own translation.
            float v = (j == 3) ? m[i][3] : 0.0f;
            for (int k = 0; k < 3; ++k) {
                v += m[i][k] * o.m[k][j];
            }
            r.m[i][j] = v;
        }
    }
    return r;
}

Vec3 Affine::apply(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, for directions and offsets rather than points.
Vec3 Affine::applyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Affine r;
    // A zero scale on one axis is enough to get here; the caller receives a default Affine and no
    // other sign of failure.
    if (det == 0) {
        return r;
    }
    const float s = 1 / det;
    r.m[0][0] = (e * i - f * h) * s;
    r.m[0][1] = (c * h - b * i) * s;
    r.m[0][2] = (b * f - c * e) * s;
    r.m[1][0] = (f * g - d * i) * s;
    r.m[1][1] = (a * i - c * g) * s;
    r.m[1][2] = (c * d - a * f) * s;
    r.m[2][0] = (d * h - e * g) * s;
    r.m[2][1] = (b * g - a * h) * s;
    r.m[2][2] = (a * e - b * d) * s;
    const Vec3 t = translation();
    for (int row = 0; row < 3; ++row) {
        // Undoes the translation after the inverted 3x3 part: with scale 2 and translation 6 this
        // is -(0.5 * 6) = -3, so 10 maps back to 2.
        r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
    }
    return r;
}

}  // namespace engine
