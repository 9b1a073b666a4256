#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/Mesh.hpp"

namespace art_test {

// A sound flat-shaded mesh: indices in range, unit normals, and every triangle wound so that
// its face points the way its normal says (a wrongly wound face vanishes when back faces are
// culled).
inline void ExpectSound(const platform::Mesh& mesh, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_GT(mesh.triangleCount(), 0u);
    const auto& p = mesh.positions();
    const auto& n = mesh.normals();
    int badNormals = 0, badWinding = 0, outOfRange = 0;
    for (const glm::vec3& normal : n) {
        if (!(std::abs(glm::length(normal) - 1.0f) < 1e-3f)) ++badNormals;
    }
    const auto& idx = mesh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= p.size() || idx[i + 1] >= p.size() || idx[i + 2] >= p.size()) {
            ++outOfRange;
            continue;
        }
        const glm::vec3 face = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
        if (glm::length(face) < 1e-9f) continue;  // a sliver has no side to get wrong
        if (glm::dot(glm::normalize(face), n[idx[i]]) < 0.99f) ++badWinding;
    }
    EXPECT_EQ(outOfRange, 0);
    EXPECT_EQ(badNormals, 0);
    EXPECT_EQ(badWinding, 0);
    for (const glm::vec3& q : p) ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
}

// The mesh's bounds lie within [min, max] (with `slack`) and reach each face of it within `reach`.
inline void ExpectBounds(const platform::Mesh& mesh, glm::vec3 min, glm::vec3 max, const std::string& what,
                         float slack = 0.06f, float reach = 0.35f) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(mesh.bounds().empty);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(mesh.bounds().min[axis], min[axis] - slack) << "axis " << axis;
        EXPECT_LE(mesh.bounds().max[axis], max[axis] + slack) << "axis " << axis;
        EXPECT_LE(mesh.bounds().min[axis], min[axis] + reach) << "axis " << axis;
        EXPECT_GE(mesh.bounds().max[axis], max[axis] - reach) << "axis " << axis;
    }
}

}  // namespace art_test
