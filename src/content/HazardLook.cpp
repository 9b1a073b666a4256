#include "content/HazardLook.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

namespace {

using platform::MeshBuilder;
using MeshPtr = HazardLook::MeshPtr;

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1), p); }
glm::mat4 Turned(glm::vec3 p, float degrees, glm::vec3 axis) {
    return glm::rotate(At(p), glm::radians(degrees), axis);
}

const glm::vec4 kGlass(0.55f, 0.75f, 0.85f, 1);
const glm::vec4 kTyre(0.08f, 0.08f, 0.09f, 1);
const glm::vec4 kSkin(0.93f, 0.76f, 0.6f, 1);
const glm::vec4 kSteel(0.45f, 0.47f, 0.5f, 1);
const glm::vec4 kDark(0.15f, 0.15f, 0.17f, 1);
const glm::vec4 kYellow(0.98f, 0.78f, 0.1f, 1);

// One mesh per colour, made on first use.
MeshPtr Cached(const char* kind, glm::vec4 colour, MeshPtr (*make)(glm::vec4)) {
    static std::map<std::tuple<std::string, float, float, float, float>, MeshPtr> cache;
    auto key = std::make_tuple(std::string(kind), colour.r, colour.g, colour.b, colour.a);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make(colour)).first;
    return it->second;
}

MeshPtr MakeCarBody(glm::vec4 paint) {
    MeshBuilder b("car body");
    b.AddBox(glm::vec3(1.8f, 0.5f, 4), At(glm::vec3(0, 0.05f, 0)), paint);
    b.AddBox(glm::vec3(1.6f, 0.1f, 0.1f), At(glm::vec3(0, 0.1f, 2.0f)), glm::vec4(1, 1, 0.8f, 1));
    for (float x : {-0.85f, 0.85f}) {
        for (float z : {-1.3f, 1.3f}) {
            b.AddCylinder(0.35f, 0.35f, 0.25f, 8, Turned(glm::vec3(x, -0.2f, z), 90, glm::vec3(0, 0, 1)), kTyre);
        }
    }
    return b.Build();
}

MeshPtr MakeCarCab(glm::vec4 paint) {
    MeshBuilder b("car cab");
    b.AddBox(glm::vec3(1.6f, 0.6f, 2), glm::mat4(1), paint * glm::vec4(0.9f, 0.9f, 0.9f, 1));
    b.AddBox(glm::vec3(1.5f, 0.45f, 0.05f), At(glm::vec3(0, 0.02f, 1.0f)), kGlass);
    b.AddBox(glm::vec3(1.5f, 0.45f, 0.05f), At(glm::vec3(0, 0.02f, -1.0f)), kGlass);
    return b.Build();
}

MeshPtr MakePerson(glm::vec4 coat, float height) {
    MeshBuilder b("person");
    const float legs = height * 0.45f;
    const float body = height * 0.35f;
    const float head = height * 0.2f;
    const float base = -height / 2;
    for (float x : {-0.18f, 0.18f}) b.AddBox(glm::vec3(0.25f, legs, 0.3f), At(glm::vec3(x, base + legs / 2, 0)), kDark);
    b.AddBox(glm::vec3(0.7f, body, 0.45f), At(glm::vec3(0, base + legs + body / 2, 0)), coat);
    b.AddBox(glm::vec3(0.4f, head, 0.4f), At(glm::vec3(0, base + legs + body + head / 2, 0)), kSkin);
    return b.Build();
}

MeshPtr MakeWalker(glm::vec4 coat) { return MakePerson(coat, 1.8f); }
MeshPtr MakeFigure(glm::vec4 shirt) { return MakePerson(shirt, 2.0f); }

MeshPtr MakeSign(glm::vec4 face) {
    MeshBuilder b("sign");
    b.AddBox(glm::vec3(2.4f, 0.3f, 1.4f), glm::mat4(1), face);
    b.AddBox(glm::vec3(1.8f, 0.02f, 0.3f), At(glm::vec3(0, 0.16f, 0)), glm::vec4(1));
    return b.Build();
}

}  // namespace

const std::shared_ptr<platform::Material>& HazardLook::Paint() {
    static const auto material = std::make_shared<platform::Material>("hazard", glm::vec4(1));
    return material;
}

void HazardLook::Draw(platform::GameObject& object, MeshPtr mesh) {
    object.AddComponent<platform::MeshRenderer>(std::move(mesh), Paint());
}

MeshPtr HazardLook::CarBody(glm::vec4 paint) { return Cached("carbody", paint, MakeCarBody); }
MeshPtr HazardLook::CarCab(glm::vec4 paint) { return Cached("carcab", paint, MakeCarCab); }
MeshPtr HazardLook::Walker(glm::vec4 coat) { return Cached("walker", coat, MakeWalker); }
MeshPtr HazardLook::Figure(glm::vec4 shirt) { return Cached("figure", shirt, MakeFigure); }
MeshPtr HazardLook::SignBoard(glm::vec4 face) { return Cached("sign", face, MakeSign); }

MeshPtr HazardLook::Barrel() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("barrel");
        b.AddCylinder(0.5f, 0.5f, 1.1f, 10, glm::mat4(1), glm::vec4(0.9f, 0.45f, 0.1f, 1));
        for (float y : {-0.3f, 0.3f}) b.AddCylinder(0.52f, 0.52f, 0.12f, 10, At(glm::vec3(0, y, 0)), glm::vec4(1));
        return b.Build();
    }();
    return mesh;
}

MeshPtr HazardLook::Debris() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("debris");
        b.AddBox(glm::vec3(0.7f, 0.5f, 0.6f), glm::mat4(1), glm::vec4(0.6f, 0.58f, 0.55f, 1));
        b.AddBox(glm::vec3(0.4f, 0.25f, 0.4f), Turned(glm::vec3(0.1f, 0.25f, 0), 25, glm::vec3(0, 1, 0)),
                 glm::vec4(0.7f, 0.4f, 0.3f, 1));
        return b.Build();
    }();
    return mesh;
}

MeshPtr HazardLook::Hydrant() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("hydrant");
        const glm::vec4 red(0.85f, 0.1f, 0.08f, 1);
        b.AddCylinder(0.3f, 0.3f, 0.8f, 8, At(glm::vec3(0, 0.4f, 0)), red);
        b.AddCylinder(0.3f, 0.05f, 0.25f, 8, At(glm::vec3(0, 0.92f, 0)), red);
        b.AddCylinder(0.12f, 0.12f, 0.5f, 6, Turned(glm::vec3(0, 0.55f, 0), 90, glm::vec3(0, 0, 1)), kSteel);
        return b.Build();
    }();
    return mesh;
}

MeshPtr HazardLook::Pipe(float length) {
    MeshBuilder b("pipe");
    b.AddBox(glm::vec3(length, 0.35f, 0.35f), At(glm::vec3(length / 2, 0, 0)), kSteel);
    b.AddBox(glm::vec3(0.5f, 0.5f, 0.5f), At(glm::vec3(0, 0, 0)), kDark);
    return b.Build();
}

MeshPtr HazardLook::HammerHead() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("hammer");
        b.AddBox(glm::vec3(2.2f, 1.5f, 1.6f), glm::mat4(1), kSteel);
        b.AddBox(glm::vec3(2.3f, 0.2f, 1.7f), At(glm::vec3(0, -0.6f, 0)), kDark);
        b.AddBox(glm::vec3(0.35f, 4, 0.35f), At(glm::vec3(0, 2.75f, 0)), glm::vec4(0.55f, 0.35f, 0.2f, 1));
        return b.Build();
    }();
    return mesh;
}

MeshPtr HazardLook::Trunk() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("trunk");
        b.AddBox(glm::vec3(0.6f, 10, 0.6f), glm::mat4(1), glm::vec4(0.45f, 0.3f, 0.18f, 1));
        return b.Build();
    }();
    return mesh;
}

MeshPtr HazardLook::Crown() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("crown");
        b.AddCylinder(1.1f, 0.2f, 2.6f, 7, glm::mat4(1), glm::vec4(0.2f, 0.55f, 0.22f, 1));
        return b.Build();
    }();
    return mesh;
}

MeshPtr HazardLook::LightPole() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("traffic light");
        b.AddBox(glm::vec3(0.2f, 4.5f, 0.2f), At(glm::vec3(0, 2.25f, 0)), kDark);
        b.AddBox(glm::vec3(0.5f, 1.4f, 0.4f), At(glm::vec3(0, 4.2f, 0)), kDark);
        const glm::vec4 lamps[] = {{0.9f, 0.1f, 0.1f, 1}, {0.95f, 0.7f, 0.1f, 1}, {0.1f, 0.85f, 0.3f, 1}};
        for (int i = 0; i < 3; ++i) {
            b.AddBox(glm::vec3(0.3f, 0.3f, 0.05f), At(glm::vec3(0, 4.65f - 0.45f * i, -0.22f)), lamps[i]);
        }
        return b.Build();
    }();
    return mesh;
}

MeshPtr HazardLook::Gantry(float height) {
    MeshBuilder b("gantry");
    for (float x : {-6.6f, 6.6f}) b.AddBox(glm::vec3(0.3f, height, 0.3f), At(glm::vec3(x, height / 2, 0)), kSteel);
    b.AddBox(glm::vec3(13.5f, 0.3f, 0.4f), At(glm::vec3(0, height, 0)), kSteel);
    return b.Build();
}

MeshPtr HazardLook::Fence(float length) {
    MeshBuilder b("fence");
    for (float z = 0; z <= length; z += 2) b.AddBox(glm::vec3(0.1f, 1.6f, 0.1f), At(glm::vec3(0, 0.8f, z)), kSteel);
    for (float y : {0.5f, 1.3f}) {
        b.AddBox(glm::vec3(0.05f, 0.35f, length), At(glm::vec3(0, y, length / 2)), glm::vec4(0.95f, 0.55f, 0.1f, 1));
    }
    return b.Build();
}

MeshPtr HazardLook::CraneMast() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("crane mast");
        b.AddBox(glm::vec3(0.8f, 12, 0.8f), At(glm::vec3(0, 6, 0)), kYellow);
        b.AddBox(glm::vec3(2, 0.5f, 2), At(glm::vec3(0, 0.25f, 0)), kDark);
        return b.Build();
    }();
    return mesh;
}

MeshPtr HazardLook::CraneJib() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("crane jib");
        b.AddBox(glm::vec3(0.6f, 0.6f, 10), At(glm::vec3(0, 0, 3)), kYellow);
        b.AddBox(glm::vec3(1.2f, 1.2f, 1.2f), At(glm::vec3(0, 0, -2)), kDark);
        b.AddBox(glm::vec3(0.05f, 3, 0.05f), At(glm::vec3(0, -1.5f, 7)), kDark);
        return b.Build();
    }();
    return mesh;
}

MeshPtr HazardLook::ShopSign() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("shop sign");
        b.AddBox(glm::vec3(1.6f, 0.8f, 0.12f), glm::mat4(1), glm::vec4(0.2f, 0.45f, 0.9f, 1));
        b.AddBox(glm::vec3(1.2f, 0.2f, 0.14f), At(glm::vec3(0, 0.1f, 0)), glm::vec4(1, 0.95f, 0.6f, 1));
        return b.Build();
    }();
    return mesh;
}

MeshPtr HazardLook::Wall(glm::vec3 size) {
    MeshBuilder b("wall");
    b.AddBox(size, glm::mat4(1), glm::vec4(0.75f, 0.62f, 0.5f, 1));
    for (float y = -size.y / 2 + 1.5f; y < size.y / 2 - 0.5f; y += 2.2f) {
        for (float z = -size.z / 2 + 1.5f; z < size.z / 2 - 0.5f; z += 2.5f) {
            b.AddBox(glm::vec3(size.x + 0.04f, 1, 1), At(glm::vec3(0, y, z)), kGlass);
        }
    }
    return b.Build();
}

}  // namespace content
