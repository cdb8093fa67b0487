/*
 * Converts between screen pixels, world space and clip space for a perspective camera, and tracks
 * which cameras are enabled. The point conversions share one model: the tangent of half the
 * vertical field of view scales y, and the aspect widens x on top of that. OnEnable and OnDisable
 * maintain a shared list, which main() and allCameras() read in the order of enabling. The setters
 * together keep 0 < near < far.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/screen.h"
#include "engine/core/tags.h"
#include "engine/core/transform.h"

namespace Torvane::Engine {

namespace {

// Weak handles: a camera leaves in OnDisable, which always comes before it dies.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kPlaneEpsilon = 1e-6f;

}  // namespace

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw std::invalid_argument(fmt::format(
            "Camera::SetFieldOfView: field of view of '{}' must be between 0 and 180 degrees, got {}", name(), degrees));
    fieldOfView_ = degrees;
}

void Camera::SetNearClipPlane(float distance) {
    // Checked against the current far plane, so the order of calls matters: going from 0.3..1000
    // to 2000..5000 needs SetFarClipPlane first.
    if (!(distance > 0.0f && distance < far_))
        throw std::invalid_argument(fmt::format(
            "Camera::SetNearClipPlane: near plane of '{}' must be above 0 and below the far plane ({}), got {}", name(),
            far_, distance));
    near_ = distance;
}

void Camera::SetFarClipPlane(float distance) {
    if (!(distance > near_ && std::isfinite(distance)))
        throw std::invalid_argument(fmt::format(
            "Camera::SetFarClipPlane: far plane of '{}' must be finite and beyond the near plane ({}), got {}", name(),
            near_, distance));
    far_ = distance;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Ray Camera::ScreenPointToRay(Vector2 p) const {
    const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDegToRad);
    // Maps pixels to -1..1 across the screen: at a width of 1920, x = 1440 gives 0.5.
    const float nx = 2.0f * p.x / static_cast<float>(pixelWidth()) - 1.0f;
    const float ny = 2.0f * p.y / static_cast<float>(pixelHeight()) - 1.0f;
    // z is exactly 1, so `local * near_` lies on the near plane for off-centre points as well.
    const Vector3 local(nx * tanHalf * aspect(), ny * tanHalf, 1.0f);
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    return Ray(t.position() + rotation * (local * near_), rotation * local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform& t = transform();
    // Undoes position and rotation only; the object's scale plays no part in the projection.
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (worldPoint - t.position());
    const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDegToRad);
    // Only the divisor is nudged away from zero, keeping its sign; the returned z is still the
    // true depth.
    const float depth = std::fabs(local.z) < kPlaneEpsilon ? std::copysign(kPlaneEpsilon, local.z) : local.z;
    const float nx = local.x / (depth * tanHalf * aspect());
    const float ny = local.y / (depth * tanHalf);
    return {(nx + 1.0f) * 0.5f * static_cast<float>(pixelWidth()), (ny + 1.0f) * 0.5f * static_cast<float>(pixelHeight()),
            local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDegToRad);
    const float nx = 2.0f * screenPoint.x / static_cast<float>(pixelWidth()) - 1.0f;
    const float ny = 2.0f * screenPoint.y / static_cast<float>(pixelHeight()) - 1.0f;
    const float z = screenPoint.z;
    // Multiplying by z undoes the division by depth in WorldToScreenPoint. At z = 0 every screen
    // point gives the camera's own position.
    const Vector3 local(nx * tanHalf * aspect() * z, ny * tanHalf * z, z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position().glm()) * glm::mat4_cast(t.rotation().glm());
    // Our forward is +z; the OpenGL camera looks down -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    // glm::perspective takes the vertical angle, in radians.
    return glm::perspective(fieldOfView_ * kDegToRad, aspect(), near_, far_);
}

Camera* Camera::main() {
    for (const Ref<Camera>& ref : Enabled())
        if (Camera* c = ref.Get(); c && c->gameObject().CompareTag(Tags::MainCamera)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (const Ref<Camera>& ref : Enabled())
        if (Camera* c = ref.Get()) out.push_back(c);
    return out;
}

void Camera::OnEnable() {
    auto& cameras = Enabled();
    // Drops dead handles, then appends, which keeps the list in enabling order. A repeated call
    // needs OnDisable in between, as nothing here looks for an existing entry.
    std::erase_if(cameras, [](const Ref<Camera>& r) { return !r; });
    cameras.push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

}  // namespace Torvane::Engine
