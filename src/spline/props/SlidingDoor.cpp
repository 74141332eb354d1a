/*
 * A two-state door whose opening is computed from its accumulated time. Trigger moves it from
 * Armed to Animating, OnFrame adds time only while animating but places the halves every frame,
 * and Reset sets the time to 0 and arms it again. OnCreated has to record the closed height before
 * the first placement.
 */
#include "spline/props/SlidingDoor.h"

#include "engine/reflect/Enum.h"
#include "engine/reflect/MathFieldTraits.h"
#include "engine/time/Time.h"
#include "run/audio/AudioPoolManager.h"

namespace game {

DESCRIBE_ENUM(SlidingDoor::State, Armed, Animating);

DESCRIBE(SlidingDoor, engine::Component) {
    FIELD(sfx);
    FIELD(top);
    FIELD(bottom);
    FIELD(anim);
    FIELD(speed);
    FIELD(travel);
    FIELD(time);
    FIELD(state);
    FIELD(topClosedY);
    METHOD(Trigger);
    METHOD(Reset);
}

void SlidingDoor::OnCreated() {
    if (top) topClosedY = top->GetLocalPosition().y;
}

void SlidingDoor::OnTriggerEnter(engine::Ref<engine::Collider> other) {
    // Further entries are ignored until Reset, so the sound is not played again by a second
    // collider.
    if (state == State::Armed) Trigger();
}

void SlidingDoor::Trigger() {
    state = State::Animating;
    AudioPoolManager* pool = AudioPoolManager::Instance().Get();
    if (sfx && pool) pool->PlayClip(sfx, 1, false, 1);
}

void SlidingDoor::OnFrame() {
    if (state == State::Animating) time += engine::Time::Delta();
    PlaceHalves();
}

void SlidingDoor::Reset() {
    time = 0;
    state = State::Armed;
    PlaceHalves();
}

void SlidingDoor::PlaceHalves() {
    // With travel 5, speed 2 and 0.25 s elapsed the curve is read at 0.5; a value of 0.6 there
    // moves the top half up by 3 and the bottom half down by 3.
    const float opening = travel * anim.Evaluate(speed * time);
    // Both halves are measured from the top half's closed height, as authored doors expect.
    if (engine::Transform* half = top.Get()) {
        glm::vec3 position = half->GetLocalPosition();
        position.y = topClosedY + opening;
        half->SetLocalPosition(position);
    }
    if (engine::Transform* half = bottom.Get()) {
        glm::vec3 position = half->GetLocalPosition();
        position.y = topClosedY - opening;
        half->SetLocalPosition(position);
    }
}

}  // namespace game
