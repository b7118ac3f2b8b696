/*
 * Finds the main camera and converts between screen pixels and world space. An enabled camera adds
 * itself to a list held by the runtime and keeps a pointer to that list, which main() searches.
 * The pixel conversions share one model, the tangent of half the vertical field of view, widened
 * by the aspect ratio in x, so worldToScreenPoint undoes screenPointToRay. The two matrices
 * describe the same view.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace engine {

REFUGIO_COMPONENT(Camera, t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("isMain", &Camera::isMain);
}

namespace {
// The enabled cameras in the order they were enabled, so that the main camera is found
// without walking every object each time a component asks for it.
class CameraList : public Service {
  public:
    using Service::Service;
    std::vector<Camera*> cameras;
};

// Keeps both sides at least one pixel, so an empty screen cannot cause a division by zero in the
// aspect ratio or the normalised coordinates.
Vec2 safeScreen(Vec2 screen) {
    return {std::max(screen.x, 1.0f), std::max(screen.y, 1.0f)};
}
}  // namespace

Camera* Camera::main(Runtime& rt) {
    auto* list = rt.findService<CameraList>();
    if (!list) return nullptr;
    for (Camera* c : list->cameras)
        if (c->isMainCamera() && c->isActiveAndEnabled() && !c->object().destroying()) return c;
    return nullptr;
}

bool Camera::isMainCamera() const {
    return isMain || object().tag() == "MainCamera";
}

Camera::~Camera() {
    unlist();
}

void Camera::onEnable() {
    auto& list = runtime().service<CameraList>();
    list.cameras.push_back(this);
    list_ = &list;
}

void Camera::onDisable() {
    unlist();
}

void Camera::unlist() {
    // Both onDisable and the destructor end here; the null check makes the second call do nothing.
    if (!list_) return;
    auto& v = static_cast<CameraList*>(list_)->cameras;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    list_ = nullptr;
}

float Camera::tanHalfFov() const {
    // At 180 degrees the tangent would blow up, and at 0 worldToScreenPoint would divide by zero.
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return std::tan(glm::radians(fov) * 0.5f);
}

Ray Camera::screenPointToRay(Vec2 pixels, Vec2 screen) const {
    screen = safeScreen(screen);
    float aspect = screen.x / screen.y;
    // On an 800 by 600 screen, pixel (600, 150) gives ndc (0.5, 0.5); with a 60 degree field of
    // view t is about 0.577, so local is about (0.385, 0.289, -1).
    float ndcX = 2 * pixels.x / screen.x - 1;
    float ndcY = 1 - 2 * pixels.y / screen.y;  // pixel rows grow downwards
    float t = tanHalfFov();
    Vec3 local(ndcX * t * aspect, ndcY * t, -1);
    Quat rot = object().rotation();
    Ray r;
    r.direction = glm::normalize(rot * local);
    // The unnormalised local has z = -1, so scaling it by nearClip lands exactly on the near
    // plane, also away from the centre.
    r.origin = object().position() + rot * (local * nearClip);
    return r;
}

Ray Camera::screenPointToRay(Vec2 pixels) const {
    return screenPointToRay(pixels, runtime().service<Input>().screenSize());
}

std::optional<Vec3> Camera::worldToScreenPoint(Vec3 world, Vec2 screen) const {
    screen = safeScreen(screen);
    Vec3 local = glm::inverse(object().rotation()) * (world - object().position());
    float depth = -local.z;
    // Must come before the divisions by depth: a point behind the eye would otherwise project
    // mirrored onto the screen.
    if (depth <= 0) return std::nullopt;
    float t = tanHalfFov();
    float aspect = screen.x / screen.y;
    float ndcX = local.x / (depth * t * aspect);
    float ndcY = local.y / (depth * t);
    return Vec3((ndcX + 1) * 0.5f * screen.x, (1 - ndcY) * 0.5f * screen.y, depth);
}

std::optional<Vec3> Camera::worldToScreenPoint(Vec3 world) const {
    return worldToScreenPoint(world, runtime().service<Input>().screenSize());
}

Mat4 Camera::viewMatrix() const {
    // Scale never reaches the eye: only position and rotation place it.
    Mat4 eye = glm::translate(Mat4(1), object().position()) * glm::mat4_cast(object().rotation());
    return glm::inverse(eye);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), nearClip, farClip);
}

}  // namespace engine
