/*
 * Plays animator states by name on its own object: Start can begin with one, a routine moves on to
 * "TransitionOpen" two seconds later, and ActiveAnim picks one of three by number. Without an
 * Animator nothing is played.
 */
#include "level/transitionsCRIPT.h"

#include "platform/render/Animator.h"

void transitionsCRIPT::Describe(ClassInfo<transitionsCRIPT>& c) {
    c.Field("isPostMatch", &transitionsCRIPT::isPostMatch);
    c.Field("isMenu", &transitionsCRIPT::isMenu);
    c.Method("ActiveAnim", &transitionsCRIPT::ActiveAnim);
    c.Routine("OpenAfterStart", &transitionsCRIPT::OpenAfterStart);
}

void transitionsCRIPT::Play(const char* state) {
    if (auto* anim = GetComponent<Animator>()) anim->Play(state);
}

void transitionsCRIPT::Start() {
    if (isPostMatch) Play("transitionFULL");
    StartRoutine("OpenAfterStart");
}

Routine transitionsCRIPT::OpenAfterStart() {
    co_await Wait(2);
    Play("TransitionOpen");
}

// Numbers other than 1 to 3 are ignored, so the current animation carries on.
void transitionsCRIPT::ActiveAnim(int which) {
    switch (which) {
        case 1:
            Play("transitionAnim");
            break;
        case 2:
            Play("TransitionOpen");
            break;
        case 3:
            Play("traslation3");
            break;
        default:
            break;
    }
}
