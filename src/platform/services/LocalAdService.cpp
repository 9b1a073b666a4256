/*
 * Runs each advert placement through a cycle on game time: it waits for its readyAt, becomes
 * ready, is shown, then waits again. Show and End change the showing_ flag, the overlay and the
 * placement's next load time together, while SampleInput drives the steps that depend on the
 * clock. Outcomes are queued in listeners_ and handed out by SampleInput, so without that call
 * nothing loads, runs out or is heard.
 */
#include "platform/services/LocalAdService.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/Time.hpp"

namespace platform {
namespace {
// A time is due when game time reaches it within a thousandth of a frame, as routine waits are.
double Now() { return Time::time() + 1e-3 * Time::deltaTime(); }
}  // namespace

// Repeated ids are dropped: "a", "b", "a" gives two placements. The list grows only here, so
// pointers from Find stay valid afterwards.
LocalAdService::LocalAdService(Scene& scene, LocalAdSettings settings)
    : settings_(std::move(settings)), overlay_(scene) {
    for (const std::string& id : settings_.placements) {
        if (!Find(id)) placements_.push_back({id});
    }
}

const LocalAdService::Placement* LocalAdService::Find(const std::string& placementId) const {
    auto it = std::find_if(placements_.begin(), placements_.end(),
                           [&](const Placement& p) { return p.id == placementId; });
    return it == placements_.end() ? nullptr : &*it;
}

LocalAdService::Placement* LocalAdService::Find(const std::string& placementId) {
    return const_cast<Placement*>(std::as_const(*this).Find(placementId));
}

void LocalAdService::Initialize(const std::string& gameId, bool testMode) {
    if (initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    // readyAt stays infinite in this mode, so LoadDue never finds a placement due.
    if (settings_.mode == AdServiceMode::none) return;
    for (Placement& p : placements_) p.readyAt = Time::time() + settings_.loadSeconds;
}

bool LocalAdService::IsReady(const std::string& placementId) const {
    const Placement* p = Find(placementId);
    return p && p->ready && !showing_;
}

void LocalAdService::Show(const std::string& placementId) {
    if (!initialized_) {
        listeners_.QueueError("Show(" + placementId +
                              ") before Initialize: the advert service is not initialised");
        return;
    }
    if (!IsReady(placementId)) {
        listeners_.QueueError("Show(" + placementId + "): no advert of that placement is ready");
        return;
    }
    // IsReady has just found this id, so Find cannot return null here.
    Placement& placement = *Find(placementId);
    placement.ready = false;
    // Keeps LoadDue from loading it again while the advert runs; End sets the next time.
    placement.readyAt = std::numeric_limits<double>::infinity();
    showing_ = true;
    showingPlacement_ = placementId;
    endsAt_ = Time::time() + settings_.adSeconds;
    overlay_.Open(settings_.adSeconds, [this] { Skip(); });
    listeners_.QueueStart(placementId);
}

double LocalAdService::remainingSeconds() const {
    return showing_ ? std::max(0.0, endsAt_ - Time::time()) : 0.0;
}

void LocalAdService::Skip() {
    // A skip after the end must not queue a second finish.
    if (showing_) End(AdShowResult::skipped);
}

AdShowResult LocalAdService::ResultAtEnd() const {
    switch (settings_.mode) {
        case AdServiceMode::skip:
            return AdShowResult::skipped;
        case AdServiceMode::fail:
            return AdShowResult::failed;
        case AdServiceMode::ready:
        case AdServiceMode::none:
            break;
    }
    return AdShowResult::finished;
}

void LocalAdService::End(AdShowResult result) {
    showing_ = false;
    overlay_.Close();
    if (Placement* p = Find(showingPlacement_)) p->readyAt = Time::time() + settings_.loadSeconds;
    listeners_.QueueFinish(showingPlacement_, result);
}

void LocalAdService::LoadDue(double now) {
    for (Placement& p : placements_) {
        // readyAt stays in the past once reached, so the ready flag is what limits each load to
        // one callback.
        if (p.ready || p.readyAt > now) continue;
        p.ready = true;
        listeners_.QueueReady(p.id);
    }
}

void LocalAdService::SampleInput() {
    const double now = Now();
    // Ending comes before loading: with loadSeconds 0 the placement is ready again in this same
    // pass, its finish queued ahead of its ready. Delivering last sends both out at once.
    if (showing_ && endsAt_ <= now) End(ResultAtEnd());
    if (showing_) overlay_.SetRemaining(remainingSeconds());
    LoadDue(now);
    listeners_.Deliver();
}

}  // namespace platform
