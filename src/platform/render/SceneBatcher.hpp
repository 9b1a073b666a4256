#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Frustum.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Pose.hpp"

namespace platform {

class RenderList;
class RenderPoses;

// One mesh and material pair with every object that shows it this frame: one instanced draw.
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr;
    std::vector<glm::mat4> visible;  // world matrices inside the view
    std::vector<glm::mat4> casters;  // world matrices inside the shadow volume
    long lastFrame = -1;
};

// A posed model: drawn on its own, with its bones.
struct SkinnedDraw {
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    const Pose* pose = nullptr;
    bool visible = false;
    bool castsShadow = false;
};

// A draw of the blended (see-through) part of a frame, which comes after everything opaque, back to
// front: a run of a batch's visible instances, or one posed model.
struct BlendedDraw {
    const DrawBatch* batch = nullptr;  // null: the posed model skinned()[skinned]
    std::size_t first = 0;             // the run of batch->visible
    std::size_t count = 0;
    std::size_t skinned = 0;
};

// Sorts a frame's renderers into batches by mesh and material, culled against the view and the
// shadow volume, each drawn with the stand-in its distance from the eye asks for. No GL: it only decides what
// to draw. Batches persist between frames so a warm frame allocates nothing; a pair unused for a while is
// dropped. Holds its batches; the material pointers are valid for the frame they were collected in.
class SceneBatcher {
public:
    // `poses`, when given, places moving bodies between their physics steps.
    void Collect(RenderList& list, const Frustum& view, const Frustum& shadow, glm::vec3 eye,
                 const RenderPoses* poses = nullptr);

    // This frame's batches with something to draw, opaque ones first; a see-through batch has its
    // visible instances from the farthest to the nearest.
    const std::vector<DrawBatch*>& batches() const { return active_; }
    const std::vector<SkinnedDraw>& skinned() const { return skinned_; }
    // Every see-through instance and posed model in view, farthest first, in as few runs as
    // that order allows.
    const std::vector<BlendedDraw>& blended() const { return blended_; }
    int culled() const { return culled_; }

private:
    struct Key {
        const Mesh* mesh;
        const Material* material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material);
        }
    };

    struct Piece {
        float distance;
        const DrawBatch* batch;  // null: a posed model
        std::size_t index;
    };

    DrawBatch& BatchFor(const std::shared_ptr<const Mesh>& mesh, const Material* material);
    void DropStale();
    void SortBlended(glm::vec3 eye);
    void SortFarthestFirst(DrawBatch& batch, glm::vec3 eye);

    std::unordered_map<Key, std::unique_ptr<DrawBatch>, KeyHash> batches_;
    std::vector<DrawBatch*> active_;
    std::vector<SkinnedDraw> skinned_;
    std::vector<BlendedDraw> blended_;
    std::vector<Piece> pieces_;
    std::vector<std::pair<float, std::size_t>> order_;
    std::vector<glm::mat4> sorted_;
    long frame_ = 0;
    int culled_ = 0;
};

// World-space bounding sphere of a mesh under a transform.
void BoundingSphere(const Mesh& mesh, const glm::mat4& model, glm::vec3& center, float& radius);
// Half extents of the world-space axis-aligned box around a mesh under a transform.
glm::vec3 WorldHalfExtents(const Mesh& mesh, const glm::mat4& model);

}  // namespace platform
