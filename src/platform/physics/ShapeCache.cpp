/*
 * Finds shapes in an ordered map by geometry and builds one only on a miss. Each lookup stamps the
 * entry with a rising clock, and each build ends with a trim that drops the least recently used
 * shapes nobody else holds.
 */
#include "platform/physics/ShapeCache.hpp"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.hpp"

namespace platform::physics_detail {
namespace {

constexpr float kMinHalfExtent = 1e-4f;  // world units: a flat box still has a face to touch
constexpr float kBoxMargin = 0.04f;      // Bullet's default, kept inside the box
constexpr float kHullMargin = 0.01f;     // grows the hull outwards, so kept small

SharedShape MakeBox(glm::vec3 half) {
    auto* shape = new btBoxShape(ToBt(half));
    const float smallest = std::min({half.x, half.y, half.z});
    // The margin is at most a quarter of the thinnest half extent: 0.02 gives 0.005, while 0.5
    // gives the full 0.04.
    shape->setMargin(std::min(kBoxMargin, smallest * 0.25f));
    return {std::shared_ptr<btCollisionShape>(shape), glm::vec3(0.0f), 8.0f * half.x * half.y * half.z};
}

SharedShape MakeHull(const std::vector<glm::vec3>& points, glm::vec3 scale) {
    if (points.empty()) return {};
    std::vector<btVector3> scaled;
    scaled.reserve(points.size());
    // Inverted limits, so the first point replaces both.
    glm::vec3 low(1e30f), high(-1e30f);
    for (glm::vec3 p : points) {
        const glm::vec3 s = p * scale;
        low = glm::min(low, s);
        high = glm::max(high, s);
        scaled.push_back(ToBt(s));
    }
    // Bullet copies the points, so the local vector may go. The stride skips the padding float in
    // each btVector3.
    auto* shape = new btConvexHullShape(&scaled[0].getX(), static_cast<int>(scaled.size()),
                                        static_cast<int>(sizeof(btVector3)));
    shape->optimizeConvexHull();
    shape->setMargin(kHullMargin);
    // A flat mesh still gets a volume above zero, so it counts in the centre of mass.
    const glm::vec3 extent = glm::max(high - low, glm::vec3(2.0f * kMinHalfExtent));
    return {std::shared_ptr<btCollisionShape>(shape), (low + high) * 0.5f, extent.x * extent.y * extent.z};
}

}  // namespace

SharedShape ShapeCache::Box(glm::vec3 halfExtents) {
    // A mirrored box is the same box, so negative extents share the entry of positive ones.
    glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(kMinHalfExtent));
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(half[i])) half[i] = kMinHalfExtent;  // the map needs ordered keys
    }
    const Key key{nullptr, half.x, half.y, half.z};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        ++builds_;
        it = entries_.emplace(key, Entry{MakeBox(half), nullptr, 0}).first;
        SharedShape made = Use(it->second);
        Trim();  // the new one is in use now, so it stays
        return made;
    }
    return Use(it->second);
}

SharedShape ShapeCache::Hull(const std::shared_ptr<const std::vector<glm::vec3>>& points, glm::vec3 scale) {
    if (!points || points->empty() || !IsFinite(scale)) return {};
    // The buffer's address stands for its points, so the entry must hold the buffer: a freed
    // address could return with other points in it. Hull keys have a non-null pointer and box keys
    // a null one, so the two never meet. Signs of the scale are kept, as a mirrored hull is a
    // different shape.
    const Key key{points.get(), scale.x, scale.y, scale.z};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        ++builds_;
        it = entries_.emplace(key, Entry{MakeHull(*points, scale), points, 0}).first;
        SharedShape made = Use(it->second);
        Trim();  // the new one is in use now, so it stays
        return made;
    }
    return Use(it->second);
}

SharedShape ShapeCache::Use(Entry& entry) {
    entry.lastUsed = ++clock_;
    return entry.made;
}

void ShapeCache::Trim() {
    // Unused shapes beyond the limit go, the longest unused first.
    std::size_t unused = 0;
    // A use count of 1 means that only the cache holds the shape.
    for (const auto& [key, entry] : entries_) unused += entry.made.shape.use_count() == 1 ? 1 : 0;
    while (unused > kUnusedKept) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.made.shape.use_count() != 1) continue;
            if (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        }
        // With 258 unused shapes this runs twice. A count above the limit means the scan found a
        // candidate, so oldest is a real entry here.
        entries_.erase(oldest);
        --unused;
    }
}

}  // namespace platform::physics_detail
