/*
 * Sends pooled cars down one lane on a timer. OnStart draws the speed and finds the pool, then
 * myTimer alternates pauses with SpawnCar. Cars go back to the same pool when the despawn zone
 * reports their exit.
 */
#include "hazards/CarSpawner.hpp"

#include "flow/GameManager.hpp"
#include "hazards/Translator.hpp"
#include "hazards/Trigger.hpp"
#include "level/ObjPooler.hpp"
#include "platform/core/Random.hpp"

namespace game {

void CarSpawner::OnEnable() {
    if (destroy_trig) destroy_trig->TriggerTripped.Add(this, &CarSpawner::OnDestroyTrigger);
}

void CarSpawner::OnDisable() {
    if (destroy_trig) destroy_trig->TriggerTripped.Remove(this, &CarSpawner::OnDestroyTrigger);
}

void CarSpawner::OnStart() {
    car_speed = platform::Random::Range(6, 9);
    GameManager* manager = GameManager::_instance;
    if (manager && manager->car_pooler) pooler = manager->car_pooler->GetComponent<ObjPooler>();
    StartRoutine(myTimer());
}

void CarSpawner::OnDestroyTrigger(TrigStatus s, platform::GameObject& obj) {
    if (s != TrigStatus::exit) return;
    if (pooler) pooler->DestoryObj(obj);
}

platform::Routine CarSpawner::myTimer() {
    for (;;) {
        // Both bounds are inclusive, hence the - 1: the defaults 2 and 8 give pauses of 2 to 7 s.
        co_await platform::Wait(platform::Random::Range(min_sec, max_sec - 1));
        SpawnCar();
    }
}

void CarSpawner::SpawnCar() {
    if (!pooler) return;
    platform::GameObject* car = pooler->GetObj(car_prefabs);
    if (!car) return;
    auto* translator = car->GetComponent<Translator>();
    // A reused car may already carry a Translator, so one is added only if missing; heading and
    // speed are rewritten for this lane each time.
    if (!translator) translator = &car->AddComponent<Translator>();
    translator->direction = transform().forward();
    translator->speed = static_cast<float>(car_speed);
    car->SetActive(true);
    car->transform().SetPositionAndRotation(transform().position(), transform().rotation());
}

}  // namespace game
