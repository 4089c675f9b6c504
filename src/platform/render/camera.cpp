#include "platform/render/camera.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace platform {

namespace {

// Cameras that are enabled on active objects; main() looks here instead of walking the scene.
// Never destroyed: a camera still alive while the program's statics are torn down leaves it then.
std::vector<Camera*>& liveCameras() {
    static auto* cams = new std::vector<Camera*>();
    return *cams;
}

void forget(Camera* c) {
    auto& cams = liveCameras();
    cams.erase(std::remove(cams.begin(), cams.end(), c), cams.end());
}

bool isCandidate(const Camera* c) { return c->isMain && !c->destroyed() && c->isActiveAndEnabled(); }

Camera* firstInSceneOrder(GameObject& o) {
    if (o.destroyed() || !o.activeSelf()) return nullptr;
    for (auto* c : o.GetComponents<Camera>())
        if (isCandidate(c)) return c;
    for (const auto& ch : o.children())
        if (Camera* c = firstInSceneOrder(*ch)) return c;
    return nullptr;
}

// The camera's rotation as orthonormal axes, taken from its world matrix so that rotated
// parents count; a zero scale leaves an axis undefined, then the summed Euler angles serve.
struct Basis {
    Vector3 right, up, forward;
};

Basis basisOf(const Transform& t) {
    Matrix4 m = t.localToWorldMatrix();
    Vector3 r = m.MultiplyVector({1, 0, 0}).normalized();
    Vector3 u = m.MultiplyVector({0, 1, 0}).normalized();
    Vector3 f = m.MultiplyVector({0, 0, 1}).normalized();
    if (r == Vector3{} || u == Vector3{} || f == Vector3{}) {
        Matrix4 rot = Matrix4::Rotate(t.eulerAngles());
        r = rot.MultiplyVector({1, 0, 0});
        u = rot.MultiplyVector({0, 1, 0});
        f = rot.MultiplyVector({0, 0, 1});
    }
    return {r, u, f};
}

}  // namespace

Camera::~Camera() { forget(this); }

void Camera::OnEnable() {
    auto& cams = liveCameras();
    if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
}

void Camera::OnDisable() { forget(this); }

Camera* Camera::main() {
    Camera* found = nullptr;
    int count = 0;
    for (Camera* c : liveCameras())
        if (isCandidate(c)) {
            found = c;
            ++count;
        }
    if (count <= 1) return found;
    // Several main cameras: the scene order decides, not the order they were enabled in.
    for (const auto& root : World::Get().roots())
        if (Camera* c = firstInSceneOrder(*root)) return c;
    return found;
}

Vector3 Camera::forward() const { return basisOf(transform()).forward; }

Matrix4 Camera::cameraToWorldMatrix() const {
    Basis b = basisOf(transform());
    Vector3 p = transform().position();
    Matrix4 m;
    const Vector3 cols[4] = {b.right, b.up, b.forward, p};
    for (int c = 0; c < 4; ++c) {
        m.at(0, c) = cols[c].x;
        m.at(1, c) = cols[c].y;
        m.at(2, c) = cols[c].z;
    }
    return m;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The inverse of a rotation plus translation: the transposed axes, then the moved origin.
    Basis b = basisOf(transform());
    Vector3 p = transform().position();
    Matrix4 m;
    const Vector3 rows[3] = {b.right, b.up, b.forward};
    for (int r = 0; r < 3; ++r) {
        m.at(r, 0) = rows[r].x;
        m.at(r, 1) = rows[r].y;
        m.at(r, 2) = rows[r].z;
        m.at(r, 3) = -Vector3::Dot(rows[r], p);
    }
    return m;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    Vector3 local{(p.x * 2 - 1) * halfW, (p.y * 2 - 1) * halfH, p.z};
    return cameraToWorldMatrix().MultiplyPoint(local);
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 c = worldToCameraMatrix().MultiplyPoint(w);
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // A zero size shows nothing; put every point at the centre rather than at infinity.
    float vx = halfW != 0 ? c.x / halfW : 0;
    float vy = halfH != 0 ? c.y / halfH : 0;
    return {vx * 0.5f + 0.5f, vy * 0.5f + 0.5f, c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
    return ViewportToWorldPoint(
        {p.x / static_cast<float>(Screen::width), p.y / static_cast<float>(Screen::height), p.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 v = WorldToViewportPoint(w);
    return {v.x * static_cast<float>(Screen::width), v.y * static_cast<float>(Screen::height), v.z};
}

Ray Camera::ScreenPointToRay(Vector3 p) const { return Ray(ScreenToWorldPoint({p.x, p.y, nearClipPlane}), forward()); }

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("main", &Camera::isMain);
}

void RegisterCameraTypes() { Registry::Get().Register<Camera>("Camera"); }

}  // namespace platform
