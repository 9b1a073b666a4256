#include "level/ObjPooler.hpp"

#include <algorithm>

#include "level/spawn_ref.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

using platform::GameObject;
using platform::Ref;

void ObjPooler::OnStart() { MakeContainers(); }

void ObjPooler::MakeContainers() {
    // Made before the first frame; a request that comes earlier makes them then.
    if (!inuse_parent) inuse_parent = &scene().CreateObject("use", &gameObject());
    if (!pool_parent) pool_parent = &scene().CreateObject("pool", &gameObject());
}

GameObject* ObjPooler::PopIdle() {
    // An idle object can only vanish with the pool itself, but a stale entry is skipped, not used.
    while (!pool.empty()) {
        Ref<GameObject> top = pool.back();
        pool.pop_back();
        poolAmount = static_cast<std::int32_t>(pool.size());
        if (top) return top.get();
    }
    return nullptr;
}

GameObject* ObjPooler::GetObj(const std::vector<const platform::Prefab*>& templates) {
    MakeContainers();
    if (GameObject* idle = PopIdle()) {
        idle->SetParent(inuse_parent.get());
        inUse.insert(inUse.begin(), idle);
        return idle;
    }
    if (templates.empty()) return nullptr;
    const int index = platform::Random::Range(0, static_cast<int>(templates.size()) - 1);
    GameObject& copy = scene().Instantiate(*templates[static_cast<std::size_t>(index)]);
    platform::Log::Info("OBJ" + copy.name());
    copy.SetActive(false);
    inUse.insert(inUse.begin(), &copy);
    copy.AddComponent<spawn_ref>();
    copy.SetParent(inuse_parent.get());
    return &copy;
}

bool ObjPooler::IsHandedOut(const GameObject& obj) const {
    return std::any_of(inUse.begin(), inUse.end(), [&](const Ref<GameObject>& r) { return r == &obj; });
}

void ObjPooler::DestoryObj(GameObject& obj) {
    // Pushing an idle object twice would hand it to two callers later; a body that is not ours
    // (a part of a pooled car, another pool's object) must stay where it is.
    if (!IsHandedOut(obj)) return;
    MakeContainers();
    obj.SetParent(pool_parent.get());
    obj.SetActive(false);
    std::erase_if(inUse, [&](const Ref<GameObject>& r) { return !r || r == &obj; });
    pool.emplace_back(&obj);
    poolAmount = static_cast<std::int32_t>(pool.size());
}

GameObject* ObjPooler::SpawnRegular(GameObject& t, const std::vector<const platform::Prefab*>& templates) {
    GameObject* obj = GetObj(templates);
    if (!obj) return nullptr;
    obj->SetActive(true);
    obj->transform().SetPosition(t.transform().position());
    obj->transform().SetLocalRotation(t.transform().localRotation());
    return obj;
}

void ObjPooler::OnTriggerEnter(platform::Collider& other) {
    GameObject& obj = other.gameObject();
    if (!obj.GetComponent<spawn_ref>()) return;
    platform::Log::Info("found");
    DestoryObj(obj);
}

}  // namespace game
