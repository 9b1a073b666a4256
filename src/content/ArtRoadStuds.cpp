/*
 * OnCreate puts a row of studs on a child object, and OnUpdate turns `warning` into flashes by
 * swapping that renderer between two shared materials. Rows of equal width share one cached mesh.
 */
#include "content/ArtRoadStuds.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "content/ArtPalette.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

namespace {

std::shared_ptr<const platform::Mesh> Row(float width) {
    static std::map<int, std::shared_ptr<const platform::Mesh>> cache;
    // Widths that round to the same hundredth share the mesh built for the first of them.
    const int key = static_cast<int>(std::lround(width * 100));
    auto& mesh = cache[key];
    if (mesh) return mesh;
    platform::MeshBuilder b("road studs");
    // A width of 11 gives 13 studs, 0.92 apart, the outer two centred on the row's ends. The
    // minimum of two keeps the division by count - 1 from hitting zero.
    const int count = std::max(2, static_cast<int>(width / 0.9f) + 1);
    for (int i = 0; i < count; ++i) {
        const float x = -width / 2 + width * static_cast<float>(i) / static_cast<float>(count - 1);
        // The box reaches 0.005 below the road, so its bottom face is left out.
        b.AddBox({0.5f, 0.06f, 0.32f}, glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.025f, 0)),
                 glm::vec4(1.0f), 0, platform::MeshBuilder::kAllFaces & ~platform::MeshBuilder::kNegY);
    }
    mesh = b.Build();
    return mesh;
}

const std::shared_ptr<platform::Material>& Dark() {
    static const auto m = std::make_shared<platform::Material>("stud dark", ArtRgb(92, 84, 70));
    return m;
}

const std::shared_ptr<platform::Material>& Lit() {
    static const auto m =
        std::make_shared<platform::Material>("stud lit", ArtRgb(255, 200, 70), glm::vec3(1.4f, 0.9f, 0.2f));
    return m;
}

}  // namespace

void ArtRoadStuds::OnCreate() {
    platform::GameObject& look = scene().CreateObject("Studs", &gameObject());
    auto& renderer = look.AddComponent<platform::MeshRenderer>(Row(width_), Dark());
    renderer.castShadows = false;
    row_ = renderer;
}

void ArtRoadStuds::OnUpdate() {
    // Each warning starts with the lights on.
    const double now = platform::Time::time();
    if (!warning) warnedAt_ = -1;
    if (warning && warnedAt_ < 0) warnedAt_ = now;
    const double phase = (now - warnedAt_) * kFlashesPerSecond;
    // At three flashes a second the lights are on for the first sixth of a second of each third.
    lit_ = warning && phase - std::floor(phase) < 0.5;
    if (platform::MeshRenderer* row = row_.get()) {
        const auto& want = lit_ ? Lit() : Dark();
        if (row->material() != want) row->SetMaterial(want);
    }
}

}  // namespace content
