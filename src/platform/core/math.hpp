/*
 * Provides the value types that positions, colors, picking rays and transforms are computed with.
 * Vectors are combined into matrices by TRS, matrices are chained with operator*, and the result
 * is applied to points or directions, or inverted to go back. Angles enter in degrees and are
 * converted to radians only inside the three axis rotations. Storage order matters only to at()
 * and Inverse(), which index the raw array; the other matrix code goes through at().
 */
#pragma once
// Small vector and matrix types for a 2D engine that keeps a 3D transform model
// (orthographic camera, depth ordering, rotation about the view axis), and the rays that
// picking casts.
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

// a + b held to the range of int: stored counters (launch count, picture number) stop at the
// top instead of wrapping to a negative value.
constexpr int SaturatingAdd(int a, int b) {
    // The sum is formed in the wider type because int overflow is undefined. 2147483647 + 1
    // becomes 2147483648 there and is then clamped back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison of the floats, without tolerance: values that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // A zero vector comes back as zero; dividing by its length would produce NaNs.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 0 ? *this / m : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: x cross y gives (0, 0, 1), y cross x gives (0, 0, -1).
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Linear interpolation with t clamped to 0..1.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

// A half-line. The direction is kept unit length so that distances along it are world units.
struct Ray {
    Vector3 origin;
    // Only the constructor normalizes. Code that assigns this field directly must supply a unit
    // vector, or GetPoint no longer measures in world units.
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // A zero d stays zero, and GetPoint then returns the origin for any finite distance.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The default is opaque white, which leaves the other color unchanged under operator*. Channels
// are not clamped here, so values outside 0..1 pass through.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// t outside 0..1 is clamped, so finite inputs never extrapolate: Lerp(10, 20, 1.5) gives 20.
inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Column-major 4x4 matrix acting on column vectors: p' = M * p.
struct Matrix4 {
    // A new matrix is the identity, so the builders below set only the entries that differ.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns are stored one after another, so the translation at (0, 3), (1, 3) and (2, 3) sits
    // in m[12], m[13] and m[14].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translate(Vector3 t) {
        Matrix4 r;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    static Matrix4 Scale(Vector3 s) {
        Matrix4 r;
        r.at(0, 0) = s.x;
        r.at(1, 1) = s.y;
        r.at(2, 2) = s.z;
        return r;
    }
    static Matrix4 RotateX(float deg);
    static Matrix4 RotateY(float deg);
    static Matrix4 RotateZ(float deg);
    // Euler angles in degrees, applied about z, then x, then y.
    static Matrix4 Rotate(Vector3 eulerDeg) { return RotateY(eulerDeg.y) * RotateX(eulerDeg.x) * RotateZ(eulerDeg.z); }
    // Read right to left: scale, then rotate, then move. With t (10, 0, 0), 90 degrees about z and
    // scale 2, the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0), up to
    // rounding.
    static Matrix4 TRS(Vector3 t, Vector3 eulerDeg, Vector3 s) { return Translate(t) * Rotate(eulerDeg) * Scale(s); }

    // In A * B the right-hand matrix acts on a point first, so swapping the factors generally
    // changes the result. The product is built in a separate matrix, so assigning it back to an
    // operand works.
    Matrix4 operator*(const Matrix4& o) const {
        Matrix4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                float v = 0;
                for (int k = 0; k < 4; ++k) v += at(row, k) * o.at(k, col);
                r.at(row, col) = v;
            }
        return r;
    }
    // Treats p as having w = 1 and ignores the bottom row. There is no perspective divide, so this
    // fits affine matrices only.
    Vector3 MultiplyPoint(Vector3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    // Leaves out the translation column, because a direction has no position. Scale still applies,
    // so a unit vector may come out with another length.
    Vector3 MultiplyVector(Vector3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }
    Vector3 translation() const { return {at(0, 3), at(1, 3), at(2, 3)}; }
    Matrix4 Inverse() const;
};

// A positive angle turns +y toward +z: at 90 degrees (0, 1, 0) becomes (0, 0, 1), up to rounding.
inline Matrix4 Matrix4::RotateX(float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    Matrix4 r;
    r.at(1, 1) = c;
    r.at(1, 2) = -s;
    r.at(2, 1) = s;
    r.at(2, 2) = c;
    return r;
}
// The minus sign sits in the lower row here, unlike the other two: a positive angle turns +z
// toward +x, so at 90 degrees (0, 0, 1) becomes (1, 0, 0).
inline Matrix4 Matrix4::RotateY(float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    Matrix4 r;
    r.at(0, 0) = c;
    r.at(0, 2) = s;
    r.at(2, 0) = -s;
    r.at(2, 2) = c;
    return r;
}
// A positive angle turns +x toward +y, which is counterclockwise when x points right and y points
// up.
inline Matrix4 Matrix4::RotateZ(float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    Matrix4 r;
    r.at(0, 0) = c;
    r.at(0, 1) = -s;
    r.at(1, 0) = s;
    r.at(1, 1) = c;
    return r;
}

inline Matrix4 Matrix4::Inverse() const {
    // Cofactor expansion; transforms here are always invertible unless a scale is zero,
    // in which case the identity is returned so callers never see NaNs.
    const float* a = m;
    // Holds the adjugate, meaning the transposed cofactors, in the same column-major layout as m.
    // It becomes the inverse only after the division by the determinant below.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Row 0 of the adjugate times column 0 of the matrix gives the determinant, so the cofactors
    // already computed are reused.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 r;
    // The cutoff also catches very small scales: a uniform scale of 1e-7 has a determinant near
    // 1e-21 and so returns the identity.
    if (std::fabs(det) < 1e-20f) return r;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    return r;
}

}  // namespace platform
