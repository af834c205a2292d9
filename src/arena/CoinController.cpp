/*
 * Moves a coin from rest to homing flight and pays it out once on contact. Start finds the player
 * and the body, Update counts frames and then steers through homing, and OnTriggerEnter2D pays,
 * spawns the effect and removes the coin. Contact does not look at the counter, so a coin can be
 * collected while it is still resting.
 */
#include "arena/CoinController.h"

#include "arena/Homing.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr int kRestFrames = 150;
}

void CoinController::Describe(ClassInfo<CoinController>& c) {
    c.Field("player", &CoinController::player);
    c.Field("playerTransform", &CoinController::playerTransform);
    c.Field("rb", &CoinController::rb);
    c.Field("rotateSpeed", &CoinController::rotateSpeed).Range(range::kTurnSpeed);
    c.Field("speed", &CoinController::speed).Range(range::kSpeed);
    c.Field("cont", &CoinController::cont).Range(range::kFrames);
    c.Field("explosion", &CoinController::explosion);
    c.Field("makeSound", &CoinController::makeSound);
    c.Field("multiplier", &CoinController::multiplier).Range(range::kCount);
}

void CoinController::Start() {
    // From a cont of 0 this gives -10 to 9, so flight begins between the 142nd and the 161st
    // update.
    cont += random().Range(-10, 9);  // coins of one drop take off at slightly different times
    player = scene().Find("Player");
    playerTransform = player;
    rb = GetComponent<Rigidbody2D>();
}

void CoinController::Update() {
    ++cont;
    if (cont <= kRestFrames) return;
    if (!playerTransform || !rb) return;  // no target: keep the last velocity and spin
    homing::Turn(*rb, *gameObject(), playerTransform->position().xy(), rotateSpeed);
    homing::Forward(*rb, *gameObject(), speed);
}

void CoinController::OnTriggerEnter2D(Collider2D& other) {
    static const Msg kGrabCoin("GrabCoin");
    static const Msg kCoinSound("CoinSound");
    // Two of the player's colliders can enter in the same step; the coin pays once.
    if (collected_ || other.tag() != "Player") return;
    // Set before anything else because the coin exists until the frame ends and could be entered
    // again.
    collected_ = true;
    SendMessage(player, kGrabCoin, multiplier);
    if (makeSound) SendMessage(scene().Find("AudioManager"), kCoinSound);
    if (explosion) scene().Instantiate(*explosion, gameObject()->position(), 0);
    scene().Destroy(gameObject());
}
