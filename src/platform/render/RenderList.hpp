#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneSystem.hpp"

namespace platform {

class MeshRenderer;
class SkinnedMeshRenderer;
class Camera;
class DirectionalLight;

// The scene's drawable components, kept up to date by their OnEnable and OnDisable, so the
// renderer walks only what is visible instead of every object. Owned by the Scene as a system;
// `Of(scene)` makes it on first use. Holds plain pointers: a component leaves before it goes.
class RenderList final : public SceneSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::kState;
    static RenderList& Of(Scene& scene) {
        if (auto* list = scene.GetSystem<RenderList>()) return *list;
        return scene.AddSystem<RenderList>();
    }

    const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<SkinnedMeshRenderer*>& skinned() const { return skinned_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<DirectionalLight*>& lights() const { return lights_; }

    void Add(MeshRenderer* r) { meshes_.push_back(r); }
    void Remove(MeshRenderer* r) { Erase(meshes_, r); }
    void Add(SkinnedMeshRenderer* r) { skinned_.push_back(r); }
    void Remove(SkinnedMeshRenderer* r) { Erase(skinned_, r); }
    void Add(Camera* c) { cameras_.push_back(c); }
    void Remove(Camera* c) { Erase(cameras_, c); }
    void Add(DirectionalLight* l) { lights_.push_back(l); }
    void Remove(DirectionalLight* l) { Erase(lights_, l); }

private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);  // keeps order: the first camera stays the main one
    }

    std::vector<MeshRenderer*> meshes_;
    std::vector<SkinnedMeshRenderer*> skinned_;
    std::vector<Camera*> cameras_;
    std::vector<DirectionalLight*> lights_;
};

}  // namespace platform
