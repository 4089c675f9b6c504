/*
 * Compares the camera's visible width with the needed width and scales the object down by their
 * ratio.
 */
#include "layout/smanji_do_sirine.hpp"

#include "layout/anchoring.hpp"
#include "platform/render/camera.hpp"

void SmanjiDoSirine::Start() {
    platform::Camera* cam = platform::Camera::main();
    if (!cam || sirina <= 0) return;
    const float visible =
        cam->ScreenToWorldPoint(anchoring::BottomRight()).x - cam->ScreenToWorldPoint(anchoring::BottomLeft()).x;
    if (visible <= 0 || visible >= sirina) return;
    // With 8 units visible and 10 needed, k is 0.8; height shrinks alike to keep the proportions.
    const float k = visible / sirina;
    platform::Vector3 s = transform().localScale();
    transform().SetLocalScale({s.x * k, s.y * k, s.z});
}
