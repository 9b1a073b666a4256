/*
 * Works out what one frame has to draw: batches of model matrices sharing a mesh and material, a
 * list of skinned draws, and a farthest-first list of the blended ones. Collect culls against the
 * view and shadow frustums, files the rest through BatchFor, then moves opaque batches to the
 * front and calls SortBlended. Batches outlive the frame so their memory is reused, and a frame
 * number tells which are in use. The results point into this object and hold until the next
 * Collect.
 */
#include "platform/render/SceneBatcher.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/RenderPoses.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace platform {
namespace {
constexpr long kKeepUnusedFrames = 120;  // a pair unseen for two seconds gives its memory back

bool Drawable(const std::shared_ptr<const Mesh>& mesh) { return mesh && !mesh->indices().empty(); }

// The mesh or the farthest stand-in whose distance has been reached; one without triangles
// draws nothing from there on.
const std::shared_ptr<const Mesh>& DetailFor(const MeshRenderer& r, float distance) {
    const std::shared_ptr<const Mesh>* chosen = &r.mesh();
    for (const MeshLod& lod : r.lods()) {
        // Relies on SetLods having sorted the levels. With levels at 10 and 30, a distance of 9
        // keeps the main mesh, 10 takes the first level and 35 the second.
        if (lod.distance > distance) break;
        chosen = &lod.mesh;
    }
    return *chosen;
}
}  // namespace

// The matrix columns are the scaled axes, and the largest scale applies to the whole radius: with
// scales of 1, 2 and 3, half the box's diagonal is multiplied by 3.
void BoundingSphere(const Mesh& mesh, const glm::mat4& model, glm::vec3& center, float& radius) {
    const Bounds& b = mesh.bounds();
    center = glm::vec3(model * glm::vec4(b.center(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    radius = glm::length(b.size()) * 0.5f * scale;
}

// Half the size of the world-aligned box around the turned mesh box. Half extents of (2, 1, 1)
// turned a quarter about z become (1, 2, 1); the absolute values keep opposite signs from
// cancelling out.
glm::vec3 WorldHalfExtents(const Mesh& mesh, const glm::mat4& model) {
    const glm::vec3 half = mesh.bounds().size() * 0.5f;
    const glm::mat3 m(model);
    return glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
}

DrawBatch& SceneBatcher::BatchFor(const std::shared_ptr<const Mesh>& mesh, const Material* material) {
    auto& slot = batches_[Key{mesh.get(), material}];
    if (!slot) slot = std::make_unique<DrawBatch>();
    DrawBatch& batch = *slot;
    // The first use in a frame empties the batch and lists it as active; later uses only append.
    // Clearing keeps the vectors' capacity for the next fill.
    if (batch.lastFrame != frame_) {
        batch.lastFrame = frame_;
        batch.mesh = mesh;  // the address may belong to a new mesh since last time
        batch.material = material;
        batch.visible.clear();
        batch.casters.clear();
        active_.push_back(&batch);
    }
    return batch;
}

// Without poses, objects are placed where they really stand. With them, RenderPoses::Prepare must
// already have run for this frame.
void SceneBatcher::Collect(RenderList& list, const Frustum& view, const Frustum& shadow, glm::vec3 eye,
                           const RenderPoses* poses) {
    auto modelOf = [poses](const Component& r) {
        return poses ? poses->DrawnMatrix(r.gameObject()) : r.transform().localToWorld();
    };
    ++frame_;
    active_.clear();
    skinned_.clear();
    culled_ = 0;
    for (MeshRenderer* r : list.meshes()) {
        const auto& mesh = r->mesh();
        const Material* material = r->material().get();
        if (!Drawable(mesh) || !material) continue;
        const glm::mat4 model = modelOf(*r);
        const glm::vec3 center(model * glm::vec4(mesh->bounds().center(), 1.0f));
        const glm::vec3 half = WorldHalfExtents(*mesh, model);
        const bool seen = view.IntersectsBox(center, half);
        // Tested apart from the view, because something out of sight can still throw a shadow into
        // it. Such an object counts as culled and yet is kept as a caster.
        const bool casts = r->castShadows && !material->transparent() && shadow.IntersectsBox(center, half);
        if (!seen) ++culled_;
        if (!seen && !casts) continue;
        if (seen) {
            // Distance to the nearest point of the box, not its centre: 10 units from the centre
            // along an axis with a half extent of 3 gives 7, and inside the box it is 0.
            const float distance = glm::length(glm::max(glm::abs(eye - center) - half, glm::vec3(0.0f)));
            const auto& shown = DetailFor(*r, distance);
            if (Drawable(shown)) BatchFor(shown, material).visible.push_back(model);
        }
        // Shadows use the shadow mesh or else the main mesh, not the detail level shown, so an
        // object whose far level is empty can still cast one.
        if (casts)
            BatchFor(Drawable(r->shadowMesh()) ? r->shadowMesh() : mesh, material).casters.push_back(model);
    }
    for (SkinnedMeshRenderer* r : list.skinned()) {
        const auto& mesh = r->sharedMesh();
        const Material* material = r->sharedMaterial().get();
        if (!Drawable(mesh) || !material) continue;
        SkinnedDraw draw;
        draw.mesh = mesh;
        draw.material = material;
        draw.model = modelOf(*r);
        // Kept by address, so the pose has to stay in place until the frame is drawn.
        draw.pose = &r->EvaluatePose();
        glm::vec3 center;
        float radius;
        // Poses stay near the rest shape; a margin keeps a raised arm from vanishing at the edge.
        BoundingSphere(*mesh, draw.model, center, radius);
        draw.visible = view.Intersects(center, radius * 1.5f);
        draw.castsShadow =
            r->castShadows && !material->transparent() && shadow.Intersects(center, radius * 1.5f);
        if (!draw.visible) ++culled_;
        // Added even when culled, so users of the list must check the two flags.
        skinned_.push_back(std::move(draw));
    }
    // Stable, so within each half the batches stay in order of first use.
    std::stable_partition(active_.begin(), active_.end(),
                          [](const DrawBatch* b) { return !b->material->transparent(); });
    SortBlended(eye);
    // Checked only every 120 frames, so a batch goes after 121 to 240 frames without use.
    if (frame_ % kKeepUnusedFrames == 0) DropStale();
}

void SceneBatcher::SortFarthestFirst(DrawBatch& batch, glm::vec3 eye) {
    const glm::vec3 centre = batch.mesh->bounds().center();
    order_.clear();
    for (std::size_t i = 0; i < batch.visible.size(); ++i) {
        const glm::vec3 at(batch.visible[i] * glm::vec4(centre, 1.0f));
        order_.emplace_back(glm::distance(eye, at), i);
    }
    // Equal distances fall back on the index, which gives the same order for the same input.
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    sorted_.clear();
    for (const auto& entry : order_) sorted_.push_back(batch.visible[entry.second]);
    batch.visible.swap(sorted_);
    // The index is the place in the reordered list, so a batch's pieces count up as they get
    // nearer and can be joined into runs.
    for (std::size_t i = 0; i < order_.size(); ++i) pieces_.push_back({order_[i].first, &batch, i});
}

void SceneBatcher::SortBlended(glm::vec3 eye) {
    // Blending is only right over what is already drawn behind: see-through things go last, the
    // farthest first, split into runs wherever another one comes in between.
    pieces_.clear();
    blended_.clear();
    for (DrawBatch* batch : active_) {
        if (batch->material->transparent() && !batch->visible.empty()) SortFarthestFirst(*batch, eye);
    }
    for (std::size_t i = 0; i < skinned_.size(); ++i) {
        const SkinnedDraw& draw = skinned_[i];
        if (!draw.visible || !draw.material->transparent()) continue;
        const glm::vec3 at(draw.model * glm::vec4(draw.mesh->bounds().center(), 1.0f));
        // A null batch marks a skinned piece, whose index then refers to skinned_.
        pieces_.push_back({glm::distance(eye, at), nullptr, i});
    }
    std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        // Breaks ties by batch and then index, so equally distant instances of one batch stay
        // together. std::less is used because plain < on pointers to unrelated objects has no
        // guaranteed order.
        return a.batch != b.batch ? std::less<>()(a.batch, b.batch) : a.index < b.index;
    });
    for (const Piece& piece : pieces_) {
        if (!piece.batch) {
            BlendedDraw draw;
            draw.skinned = piece.index;
            blended_.push_back(draw);
            continue;
        }
        BlendedDraw* last = blended_.empty() ? nullptr : &blended_.back();
        // Grows the run only when the piece directly follows it in the same batch. Instances of A
        // at 9 and 5 with B at 7 give three runs, A, B, A; with B at 3 they give A with a count of
        // 2, then B.
        if (last && last->batch == piece.batch && last->first + last->count == piece.index) {
            ++last->count;
        } else {
            blended_.push_back({piece.batch, piece.index, 1, 0});
        }
    }
}

// Batches used this frame have an age of 0, so the pointers in active_ and blended_ stay valid.
void SceneBatcher::DropStale() {
    std::erase_if(batches_,
                  [this](const auto& entry) { return frame_ - entry.second->lastFrame > kKeepUnusedFrames; });
}

}  // namespace platform
