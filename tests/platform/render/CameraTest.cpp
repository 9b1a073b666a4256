/*
 * Checks how the camera widens its vertical angle on narrow screens so that a least horizontal
 * angle still fits, over a table of screen shapes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.hpp"

namespace {

using platform::Camera;

// The horizontal angle that a vertical one gives; aspect is width over height, and it scales the
// tangent of the half angle, not the angle itself.
float Across(float verticalDegrees, float aspect) {
    return glm::degrees(2 * std::atan(std::tan(glm::radians(verticalDegrees) / 2) * aspect));
}

// The view is at least `fieldOfView` tall and `horizontalFieldOfView` wide, whichever binds.
TEST(CameraTest, TheViewIsAtLeastAsTallAndAsWideAsAsked) {
    // For 54 across at 9/16, tan 27 / 0.5625 is about 0.906, whose arctangent doubled is 84.34.
    struct Case {
        const char* name;
        float across;  // 0: no least width
        float aspect;
        float tall;  // expected vertical degrees
    } cases[] = {
        {"no least width, portrait", 0, 9 / 16.0f, 60},
        {"no least width, landscape", 0, 16 / 9.0f, 60},
        {"portrait keeps the width", 54, 9 / 16.0f, 84.34f},
        {"a taller phone, taller view", 54, 9 / 21.0f, 99.86f},
        {"square: the height binds", 54, 1, 60},
        {"landscape: the height binds", 54, 16 / 9.0f, 60},
        {"a very narrow strip stays below a half turn", 54, 0.001f, 179},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera;
        camera.fieldOfView = 60;
        camera.horizontalFieldOfView = c.across;
        const float tall = camera.VerticalFieldOfView(c.aspect);
        EXPECT_NEAR(tall, c.tall, 0.05f);
        EXPECT_GE(tall, camera.fieldOfView);
        // The strip is left out: capped at 179 degrees tall, it shows only about 13 across.
        if (c.across > 0 && c.aspect > 0.05f) {
            EXPECT_GE(Across(tall, c.aspect), c.across - 0.01f);
        }
    }
}

}  // namespace
