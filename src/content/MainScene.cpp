#include "content/MainScene.hpp"

namespace content {

const platform::Prefab& MainScene::Template() {
    static const platform::Prefab scene("Main", [](platform::GameObject& root) {
        root.scene().CreateObject("Main Camera", &root);
    });
    return scene;
}

platform::GameObject& MainScene::Load(platform::Scene& scene) { return scene.Instantiate(Template()); }

}  // namespace content
