/*
 * Converts between world, viewport and screen coordinates around the camera object's position, or
 * around the origin when there is no object. Viewport conversions use the lens size, while screen
 * conversions use the drawn size, which includes zoom and view width. Both directions of a pair
 * must use the same half sizes, or x and y no longer map back.
 */
#include "platform/render/Camera.h"

#include "platform/core/Scene.h"
#include "platform/core/ViewShape.h"

float Camera::drawnHalfWidth() const {
    return drawnHalfHeight() * aspect * (ViewWidth() / kViewBaseWidth);
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    const Vec3 c = gameObject() ? gameObject()->position() : Vec3{};
    const float hh = orthographicSize, hw = halfWidth();
    return {(w.x - c.x) / (2 * hw) + 0.5f, (w.y - c.y) / (2 * hh) + 0.5f, w.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Vec3 c = gameObject() ? gameObject()->position() : Vec3{};
    const float hh = orthographicSize, hw = halfWidth();
    return {c.x + (v.x - 0.5f) * 2 * hw, c.y + (v.y - 0.5f) * 2 * hh, v.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    const Vec3 c = gameObject() ? gameObject()->position() : Vec3{};
    const float hh = drawnHalfHeight(), hw = drawnHalfWidth();
    // Screen y runs down, hence the flipped sign. With size 10 and zoom 2, a point 5 above the
    // centre gives 0.5 - 5 / 10 = 0, the top edge.
    return {((w.x - c.x) / (2 * hw) + 0.5f) * ViewWidth(), (0.5f - (w.y - c.y) / (2 * hh)) * kViewHeight};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
    const Vec3 c = gameObject() ? gameObject()->position() : Vec3{};
    const float hh = drawnHalfHeight(), hw = drawnHalfWidth();
    return {c.x + (s.x / ViewWidth() - 0.5f) * 2 * hw, c.y + (0.5f - s.y / kViewHeight) * 2 * hh, c.z};
}

Camera* Camera::main(Scene& scene) {
    Camera* first = nullptr;
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        Camera* cam = o->GetComponent<Camera>();
        if (!cam || !cam->enabled()) continue;
        // A tagged camera ends the search at once; without one the first enabled camera is
        // returned, or null if there is none.
        if (o->tag == "MainCamera") return cam;
        if (!first) first = cam;
    }
    return first;
}

void Camera::Describe(ClassInfo<Camera>& c) {
    c.Field("orthographicSize", &Camera::orthographicSize).Range(0.01, 10000);
    c.Field("backgroundColor", &Camera::backgroundColor);
    c.Field("aspect", &Camera::aspect).Range(0.01, 100);
    c.Field("zoom", &Camera::zoom).Range(range::kZoom);
}
