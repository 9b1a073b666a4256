/*
 * Checks which boxes a view frustum keeps, using one fixed view and a table of boxes around it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.hpp"

namespace {

using platform::Frustum;

// An eye at the origin looking along +z, 90 degrees wide and high, seeing from 1 to 50 units.
TEST(FrustumTest, BoxesAreCulledOnlyWhenWhollyOutsideOnePlane) {
    const glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // Including the view matrix lets the boxes be given in world space.
    const Frustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 50.0f) * view);
    struct Case {
        const char* name;
        glm::vec3 center, half;
        bool inside;
    } cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"past the far plane", {0, 0, 60}, {1, 1, 1}, false},
        {"reaching back over the far plane", {0, 0, 60}, {1, 1, 11}, true},
        {"beside the view, long along it", {14, 0, 0}, {0.5f, 0.5f, 12}, false},
        {"beside the view, long enough to enter it", {14, 0, 0}, {0.5f, 0.5f, 16}, true},
        {"around the eye", {0, 0, 0}, {3, 3, 3}, true},
    };
    // At 90 degrees the side planes are x = z and x = -z. The long boxes begin at x = 13.5:
    // reaching z = 12 leaves one outside, reaching 16 brings the other in. The far box with half
    // depth 11 starts at 49, just inside 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frustum.IntersectsBox(c.center, c.half), c.inside);
    }
    EXPECT_TRUE(Frustum().IntersectsBox({1e6f, 0, 0}, {1, 1, 1})) << "a default frustum holds everything";
}

}  // namespace
