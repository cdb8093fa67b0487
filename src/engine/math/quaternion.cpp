/*
 * Implements the rotations on top of glm, converting to glm::quat and back around each
 * calculation. Angles are degrees at the interface and radians inside. Euler and eulerAngles rely
 * on the same axis order and must change together.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Torvane::Engine {

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Folds rounding noise just under a full turn to 0; -0.0001 would otherwise read as 359.9999.
    if (r >= 359.9995f) r = 0.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    glm::quat qx = glm::angleAxis(glm::radians(xDeg), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(yDeg), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(zDeg), glm::vec3(0, 0, 1));
    return Quaternion(qy * qx * qz);
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    return Quaternion(glm::angleAxis(glm::radians(deg), n.glm()));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) {
        // Looking straight up or down: any right vector perpendicular to f will do.
        r = Vector3::Cross(Vector3::forward(), f).normalized();
        // Reached when f lies along z as well, for example with `up` also along z.
        if (r == Vector3::zero()) r = Vector3::right();
    }
    // Recomputed because `up` need not be perpendicular to f; the matrix columns must be
    // orthonormal to convert to a rotation.
    Vector3 u = Vector3::Cross(f, r);
    glm::mat3 m(r.glm(), u.glm(), f.glm());
    return Quaternion(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Quaternion(glm::normalize(glm::slerp(a.glm(), b.glm(), t)));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // atan2 stays precise for tiny angles, where acos of a dot product does not.
    glm::quat d = glm::inverse(a.glm()) * b.glm();
    float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // q and -q are the same rotation, so abs picks the shorter way and the result lies in 0..180.
    return glm::degrees(2.0f * std::atan2(v, std::abs(d.w)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) { return Quaternion(glm::inverse(q.glm())); }

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    glm::mat3 m = glm::mat3_cast(glm());
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::abs(sx) < 0.9999f) {
        ey = std::atan2(m[2][0], m[2][2]);
        ez = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll is set to 0 and
        // yaw takes both: (90, 50, 20) reads back as about (90, 30, 0).
        ey = std::atan2(-m[0][2], m[0][0]);
        ez = 0.0f;
    }
    return {Wrap360(glm::degrees(ex)), Wrap360(glm::degrees(ey)), Wrap360(glm::degrees(ez))};
}

Quaternion Quaternion::operator*(Quaternion o) const { return Quaternion(glm() * o.glm()); }

Vector3 Quaternion::operator*(Vector3 v) const { return Vector3(glm() * v.glm()); }

}  // namespace Torvane::Engine
