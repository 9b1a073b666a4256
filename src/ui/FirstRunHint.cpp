/*
 * Picks the lesson that applies in each frame from the level, the player's state and position and
 * the stored progress, then compares it with whether the finger is down. Doing the gesture stores
 * the new stage and hides the hint; otherwise the lesson is shown and the hand animated. The first
 * hazard's position is cached per street, so the object tree is not searched every frame.
 */
#include "ui/FirstRunHint.hpp"

#include <cmath>

#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "platform/core/ReducedMotion.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "player/PlayerController.hpp"

namespace game {

namespace {

// Walks the whole tree under object and keeps in best the smallest z of an "enemy" strictly beyond
// fromZ; best stays empty when there is none.
void NearestAhead(const platform::GameObject& object, float fromZ, std::optional<float>& best) {
    if (object.CompareTag("enemy")) {
        const float z = object.transform().position().z;
        if (z > fromZ && (!best || z < *best)) best = z;
    }
    for (const platform::GameObject* child : object.children()) NearestAhead(*child, fromZ, best);
}

}  // namespace

void FirstRunHint::OnUpdate() {
    const Lesson due = Due();
    const bool held = platform::Pointer::Of(scene()).held();
    if (due == Lesson::hold && held) {
        Learnt(1);
    } else if (due == Lesson::lift && showing_ == Lesson::lift && !held) {
        Learnt(2);
    } else if (due == Lesson::lift && !held) {
        Show(Lesson::none);  // only a walking player is told to stop
    } else {
        Show(due);
    }
    Animate();
}

FirstRunHint::Lesson FirstRunHint::Due() {
    const GameManager* flow = GameManager::_instance;
    const PlayerController* player = PlayerController::_instance;
    if (!flow || !player) return Lesson::none;
    const PlayerState state = player->playerState();
    if (state != PlayerState::alive && state != PlayerState::secondLife) return Lesson::none;
    const std::int32_t seen = platform::Prefs::Current().GetInt(kPrefKey, 0);
    if (flow->data.level == 1 && seen < 1) return Lesson::hold;
    // Stage 1 is not required here: a player on level 2 with nothing stored still gets this
    // lesson, and finishing it stores 2, which also rules out the first.
    if (flow->data.level != 2 || seen >= 2) return Lesson::none;
    const auto hazard = FirstHazardZ();
    const float z = player->transform().position().z;
    // With the hazard at z 40 and the default distance, the lesson is due from 34 up to, but not
    // including, 40.
    return hazard && z >= *hazard - nearDistance && z < *hazard ? Lesson::lift : Lesson::none;
}

std::optional<float> FirstRunHint::FirstHazardZ() {
    const GameManager* flow = GameManager::_instance;
    const platform::GameObject* street = flow && flow->Map ? flow->Map->environment.get() : nullptr;
    if (street != street_) {
        // A new street: its hazards are looked up once, from where the player starts.
        street_ = street;
        hazardZ_.reset();
        if (street && PlayerController::_instance) {
            NearestAhead(*street, PlayerController::_instance->transform().position().z, hazardZ_);
        }
    }
    return hazardZ_;
}

void FirstRunHint::Learnt(std::int32_t stage) {
    platform::Prefs& prefs = platform::Prefs::Current();
    // The stored stage only rises, so a lesson learnt later is not undone by an earlier one.
    if (prefs.GetInt(kPrefKey, 0) < stage) prefs.SetInt(kPrefKey, stage);
    Show(Lesson::none);
}

void FirstRunHint::Show(Lesson lesson) {
    if (lesson == showing_) return;
    showing_ = lesson;
    age_ = 0;
    if (caption)
        caption->text = lesson == Lesson::hold   ? "hold to walk"
                        : lesson == Lesson::lift ? "lift to stop"
                                                 : "";
    if (hint) hint->SetActive(lesson != Lesson::none);
}

void FirstRunHint::Animate() {
    if (showing_ == Lesson::none || !hand) return;
    // The rest offset is read once, before the first bob is written; reading it again later would
    // take a displaced hand as the rest position.
    if (!handRestKnown_) {
        handRest_ = hand->offset;
        handRestKnown_ = true;
    }
    age_ += platform::Time::deltaTime();
    if (platform::ReducedMotion::On(scene())) {
        hand->offset = handRest_;  // the caption alone says it
        return;
    }
    // Holding: the finger presses down and stays. Lifting: it rises off the screen and drops back.
    const float cycle = std::fmod(age_, 1.2f) / 1.2f;
    // Holding dips along a half sine to -40 at 0.3 s, is back at 0 by 0.6 s and stays there until
    // the 1.2 s cycle ends. Lifting climbs evenly, 45 at 0.6 s, and restarts from 0 just short of
    // 90.
    const float press =
        showing_ == Lesson::hold ? -40 * std::sin(3.14159265f * std::min(cycle * 2, 1.0f)) : 90 * cycle;
    hand->offset = handRest_ + glm::vec2(0, press);
}

}  // namespace game
