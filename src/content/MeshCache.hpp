#pragma once
#include <map>
#include <memory>

#include "platform/render/Mesh.hpp"

namespace content {

// Meshes made on demand and shared by key while any renderer uses them; a mesh no one uses is
// made again when next asked for. Keeping them all once made every street's rows for the rest of
// the game, some 6 MB after 25 levels and growing with every street never seen before. Owned by
// the art that makes the meshes.
template <class Key>
class MeshCache {
public:
    using MeshPtr = std::shared_ptr<const platform::Mesh>;

    template <class Make>
    MeshPtr Get(const Key& key, Make&& make) {
        std::weak_ptr<const platform::Mesh>& slot = entries_[key];
        if (MeshPtr mesh = slot.lock()) return mesh;
        MeshPtr mesh = make();
        slot = mesh;
        if (++made_ % kSweepEvery == 0)
            std::erase_if(entries_, [](const auto& e) { return e.second.expired(); });
        return mesh;
    }

private:
    static constexpr unsigned kSweepEvery = 64;  // meshes made between clearings of stale keys

    std::map<Key, std::weak_ptr<const platform::Mesh>> entries_;
    unsigned made_ = 0;
};

}  // namespace content
