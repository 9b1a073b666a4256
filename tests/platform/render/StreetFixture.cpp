/*
 * Fills a scene with a street for drawing tests. Meshes and materials are built once and shared by
 * the objects, so a larger house count adds instances but no new mesh and material pairs.
 * Positions, heights and colours come from the loop indices alone, so equal arguments give the
 * same picture. The camera and the sun go into the same scene, so a renderer can draw it without
 * further setup.
 */
#include "StreetFixture.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace render_test {

using namespace platform;

int BuildStreet(Scene& scene, int houses) {
    auto ground = MeshBuilder::Plane(40, 200);
    auto cube = MeshBuilder::Box({1, 1, 1});
    auto asphalt = std::make_shared<Material>("asphalt", glm::vec4(0.25f, 0.26f, 0.3f, 1));
    auto grass = std::make_shared<Material>("pavement", glm::vec4(0.7f, 0.68f, 0.62f, 1));
    std::shared_ptr<Material> walls[] = {
        std::make_shared<Material>("red", glm::vec4(0.85f, 0.35f, 0.3f, 1)),
        std::make_shared<Material>("cream", glm::vec4(0.95f, 0.85f, 0.6f, 1)),
        std::make_shared<Material>("teal", glm::vec4(0.3f, 0.7f, 0.7f, 1)),
    };
    auto lamp = std::make_shared<Material>("lamp", glm::vec4(1, 0.9f, 0.5f, 1), glm::vec3(0.8f, 0.7f, 0.3f));

    GameObject& sidewalk = scene.CreateObject("sidewalk");
    sidewalk.AddComponent<MeshRenderer>(ground, grass);
    sidewalk.transform().SetPosition({0, -0.01f, 80});
    GameObject& road = scene.CreateObject("road");
    road.AddComponent<MeshRenderer>(cube, asphalt);
    // The box is 0.1 thick after scaling, so centring it at -0.05 puts its top at 0, just above
    // the sidewalk at -0.01. At equal heights the two surfaces would fight for the same pixels.
    road.transform().SetPosition({0, -0.05f, 80});
    road.transform().SetLocalScale({12, 0.1f, 200});
    for (int i = 0; i < houses; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            GameObject& house = scene.CreateObject("house");
            // Side 1 starts one colour later, so facing houses differ: row 0 is red on side -1 and
            // cream on side 1.
            house.AddComponent<MeshRenderer>(cube, walls[(i + (side > 0)) % 3]);
            // Heights cycle through 4, 7, 10, 5.5 and 8.5. Half the height is used as y below so
            // that the house stands on the ground.
            const float height = 4.0f + static_cast<float>((i * 7) % 5) * 1.5f;
            house.transform().SetPosition({side * 11.0f, height / 2, 6.0f + i * 9.0f});
            house.transform().SetLocalScale({6, height, 7});
        }
    }
    auto post =
        MeshBuilder("lamp post")
            .AddCylinder(0.12f, 0.12f, 4, 8, glm::translate(glm::mat4(1), {0, 2, 0}), {0.3f, 0.3f, 0.35f, 1})
            .AddBox({0.6f, 0.3f, 0.6f}, glm::translate(glm::mat4(1), {0, 4.1f, 0}))
            .Build();
    GameObject& lampPost = scene.CreateObject("lamp");
    lampPost.AddComponent<MeshRenderer>(post, lamp);
    lampPost.transform().SetPosition({-6.5f, 0, 12});

    GameObject& eye = scene.CreateObject("camera");
    eye.AddComponent<Camera>();
    eye.transform().SetPosition({0, 7, -8});
    eye.transform().SetEulerAngles({25, 0, 0});
    GameObject& sun = scene.CreateObject("sun");
    sun.AddComponent<DirectionalLight>();
    sun.transform().SetEulerAngles({50, -30, 0});
    return 3 + 3;  // road, sidewalk, lamp + three wall colours
}

}  // namespace render_test
