/*
 * Checks how the player controller takes hits, blinks, vanishes, heals, dies, collects coins and
 * switches modes. Each player test builds its own PlayerRig without physics, calls Start, sends
 * the player messages by name as other game objects would, and then reads the controller's fields,
 * the sprites and the rig's message log. Time moves only when a test advances frames or seconds,
 * so the blink can be checked to the frame. The log is often cleared after Start so that only the
 * effects of the step under test are counted. The last test calls the static vector helpers
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "player/PlayerRig.h"

namespace {

using Messages = std::vector<std::string>;

// There is no null check here or in HatSprite, so call them only after Start and while the player
// still holds its weapon and hat; death destroys both.
SpriteRenderer* WeaponSprite(const PlayerRig& rig) {
    return rig.pc->weaponSprite->GetComponent<SpriteRenderer>();
}
SpriteRenderer* HatSprite(const PlayerRig& rig) {
    return rig.pc->hat()->GetComponent<SpriteRenderer>();
}

TEST(PlayerDamage, AHitCostsOnePointWhateverItsValueAndTellsSoundCameraAndDisplay) {
    PlayerRig rig({0, 0, 3, 0}, false);
    rig.Start();
    rig.log->Clear();
    // The 25 shows that the amount sent is ignored: health goes from 3 to 2, the same as for the
    // calls below that send no value.
    EXPECT_EQ(SendMessage(rig.player, "GetDamage", 25), 1);
    EXPECT_EQ(rig.pc->health, 2);
    EXPECT_EQ(rig.log->To("AudioManager"), Messages{"PlayerHurt"});
    EXPECT_EQ(rig.log->Values("Main Camera", "ShakeMessage"), Messages{"(20, 7)"});
    EXPECT_EQ(rig.log->Values("hubby", "ChangeAnimations"), Messages{"2"});
    EXPECT_TRUE(rig.pc->blinking);
}

TEST(PlayerDamage, HitsDuringTheBlinkAreDropped) {
    struct Case {
        std::vector<float> hitTimes;  // seconds after start
        int healthAfter;
        int hurtSounds;
    };
    const Case cases[] = {
        {{0, 1, 3}, 1, 2},        // the second falls inside the 2.4 s blink
        {{0, 2.3f, 2.9f}, 1, 2},  // just inside, then just outside
        {{0.5f}, 2, 1},
        {{0, 0, 0}, 2, 1},  // several in one frame
    };
    // Every case gets a fresh rig, so neither lost health nor a running blink leaks into the next
    // one.
    for (const Case& c : cases) {
        PlayerRig rig({0, 0, 3, 0}, false);
        rig.Start();
        rig.log->Clear();
        float now = 0;
        for (float t : c.hitTimes) {
            // Hit times count from the start while Seconds advances by a span, so the difference
            // is passed: 0, 2.3 and 2.9 become waits of 0, 2.3 and 0.6. The hit at 2.3 is dropped
            // without restarting the blink, which is why the one at 2.9 lands and leaves 1 point.
            rig.w.Seconds(t - now);
            now = t;
            SendMessage(rig.player, "GetDamage");
        }
        EXPECT_EQ(rig.pc->health, c.healthAfter);
        EXPECT_EQ(rig.log->Count("AudioManager", "PlayerHurt"), c.hurtSounds);
        EXPECT_EQ(rig.log->Count("Main Camera", "ShakeMessage"), c.hurtSounds)
            << "a dropped hit shakes nothing";
    }
}

// Samples the body's opacity once per blink step and compares the whole series at the end, while
// the weapon and hat are checked at every step to stay fully opaque.
TEST(PlayerDamage, OnlyTheBodyFlickersWithARisingLowOpacity) {
    PlayerRig rig({0, 0, 3, 0}, false);
    rig.Start();
    SendMessage(rig.player, "GetDamage");
    // Step i runs at i x 0.12 s of game time, in the first frame at or after it (3 or 4 frames apart).
    auto frameOf = [](int step) {
        // The small subtraction absorbs rounding when a step falls exactly on a frame. At 30
        // frames a second step 5 is due at frame 18, and an error just above 18 would otherwise be
        // rounded up to 19. Steps 1 to 4 land on frames 4, 8, 11 and 15.
        return static_cast<int>(std::ceil(step * 0.12 / TestWorld::kFrame - 1e-3));
    };
    std::vector<float> body;
    body.push_back(rig.bodySprite->color.a);
    for (int step = 1; step < 20; ++step) {
        rig.w.Frames(frameOf(step) - frameOf(step - 1));
        body.push_back(rig.bodySprite->color.a);
        EXPECT_FLOAT_EQ(WeaponSprite(rig)->color.a, 1);
        EXPECT_FLOAT_EQ(HatSprite(rig)->color.a, 1);
        EXPECT_TRUE(rig.pc->blinking);
    }
    // Odd steps restore full opacity. Even steps are dim: 0 at steps 0 and 2, then 0.1 more each
    // time, so step 4 gives 0.1 and step 18 gives 0.8.
    const float expected[] = {0,    1, 0,    1, 0.1f, 1, 0.2f, 1, 0.3f, 1,
                              0.4f, 1, 0.5f, 1, 0.6f, 1, 0.7f, 1, 0.8f, 1};
    for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(body[i], expected[i], 1e-5f) << "step " << i;
    // Step 19 runs at frame 69 and the blink ends at frame 72, so this advances 2 frames and the
    // next call adds the last one.
    rig.w.Frames(frameOf(20) - frameOf(19) - 1);
    EXPECT_TRUE(rig.pc->blinking) << "a frame short of 2.4 s";
    rig.w.Frames(1);
    EXPECT_FALSE(rig.pc->blinking) << "20 x 0.12 s = 2.4 s exactly";
}

TEST(PlayerDamage, TheBlinkLastsTwentyStepsOfGameTimeAndStandsStillInPause) {
    PlayerRig rig({0, 0, 3, 0}, false);
    rig.Start();
    SendMessage(rig.player, "GetDamage");
    rig.w.time().timeScale = 0;
    // With a time scale of 0 these 200 frames add no game time. If they counted, the 2.4 s blink
    // would be long over.
    rig.w.Frames(200);
    EXPECT_TRUE(rig.pc->blinking) << "routine waits stand still while paused";
    rig.w.time().timeScale = 1;
    rig.w.Seconds(2.38f);
    EXPECT_TRUE(rig.pc->blinking);
    rig.w.Seconds(0.4f);
    EXPECT_FALSE(rig.pc->blinking);
}

// Both effects use the blinking flag and the body's opacity. Turning vanish on sets the flag, but
// the interrupted blink clears it at its next step, so from then on vanishMode alone must keep
// hits away.
TEST(PlayerDamage, VanishDuringABlinkEndsTheBlinkButKeepsHitsAway) {
    PlayerRig rig({0, 0, 3, 0}, false);
    rig.Start();
    SendMessage(rig.player, "GetDamage");
    // Five frames put the test between blink step 1 at frame 4 and step 2 at frame 8; the 4 frames
    // further down then pass step 2.
    rig.w.Frames(5);
    SendMessage(rig.player, "SetVanish", true);
    for (SpriteRenderer* s : {rig.bodySprite, WeaponSprite(rig), HatSprite(rig)})
        EXPECT_FLOAT_EQ(s->color.a, 0.3f);
    rig.w.Frames(4);  // the blink's next step
    EXPECT_FALSE(rig.pc->blinking);
    EXPECT_TRUE(rig.pc->vanishMode);
    EXPECT_FALSE(rig.pc->IsRoutineRunning("BlinkCoroutine"));
    // Long enough for several more blink steps, so a routine that was still alive would have
    // overwritten the 0.3 by now.
    rig.w.Frames(30);
    for (SpriteRenderer* s : {rig.bodySprite, WeaponSprite(rig), HatSprite(rig)})
        EXPECT_FLOAT_EQ(s->color.a, 0.3f);
    SendMessage(rig.player, "GetDamage");
    EXPECT_EQ(rig.pc->health, 2) << "vanished: ignored";
    SendMessage(rig.player, "SetVanish", false);
    for (SpriteRenderer* s : {rig.bodySprite, WeaponSprite(rig), HatSprite(rig)})
        EXPECT_FLOAT_EQ(s->color.a, 1);
    EXPECT_FALSE(rig.pc->blinking);
    SendMessage(rig.player, "GetDamage");
    EXPECT_EQ(rig.pc->health, 1);
}

TEST(PlayerDamage, FatalHitRunsTheDeathAndStillStartsTheBlinkWithoutFading) {
    PlayerRig rig({0, 0, 3, 0}, false);
    rig.Start();
    // Set after Start, because by then health has been filled from the maximum of 3.
    rig.pc->health = 1;  // the last point left
    // Taken before the hit, since a blink with health left sets the body's opacity to 0 at once.
    const float alpha = rig.bodySprite->color.a;
    rig.log->Clear();
    SendMessage(rig.player, "GetDamage");
    EXPECT_EQ(rig.pc->health, 0);
    EXPECT_EQ(rig.log->Count("PortalContainer", "Activarse"), 1);
    EXPECT_TRUE(rig.pc->IsRoutineRunning("BlinkCoroutine"));
    EXPECT_TRUE(rig.pc->blinking);
    rig.w.Frames(12);
    EXPECT_FLOAT_EQ(rig.bodySprite->color.a, alpha) << "no opacity change once health is 0";
}

TEST(PlayerDeath, TheSequenceInOrder) {
    PlayerRig rig({0, 0, 3, 0}, false);
    GameObject* bar = rig.w.Create("BHC2");
    // These references, and the weapon and hat ones below, are taken before the death so that they
    // can be seen to turn empty once the objects are destroyed.
    Ref<GameObject> barRef = bar, dust = rig.dust;
    rig.player->SetPosition({3, 1, 0});
    rig.Start();
    Ref<GameObject> weapon = rig.pc->weapon, hat = rig.pc->hat();
    rig.log->Clear();
    rig.pc->health = 0;  // as the home button does
    SendMessage(rig.player, "Die");
    std::vector<std::string> seen;
    // Messages to the player itself are left out, so the list holds just what the death tells
    // other objects, in sending order.
    for (const SentMessage& m : rig.log->all()) {
        if (m.target != "Player") seen.push_back(m.target + ":" + m.message);
    }
    EXPECT_EQ(seen,
              (Messages{"AudioManager:PlayerRIP", "MusicManager:CalmDown", "AudioManager:CalmDown",
                        "Main Camera:setAberrationToCero", "PortalContainer:Activarse", "Succionador:PDF"}));
    // The rig creates the portal inactive, so finding it active proves that the death switched it
    // on.
    EXPECT_TRUE(rig.portal->activeSelf());
    EXPECT_FALSE(rig.portalSprite->enabled()) << "the portal is switched on with its sprite hidden";
    EXPECT_FALSE(rig.collider->enabled());
    EXPECT_FALSE(rig.bodySprite->enabled());
    EXPECT_FALSE(rig.pc->enabled());
    EXPECT_EQ(rig.CountLive("Explosion(Clone)"), 1);
    // Destroyed objects are gone only after a frame has run, so the references are tested after
    // this step.
    rig.w.Frames(1);
    EXPECT_FALSE(barRef);
    EXPECT_FALSE(dust);
    EXPECT_FALSE(weapon);
    EXPECT_FALSE(hat);
    GameObject* boom = rig.w.scene().Find("Explosion(Clone)");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->position(), (Vec3{3, 1, 0}));
}

TEST(PlayerDeath, RunsOnceAndNothingBringsTheDeadBack) {
    PlayerRig rig({0, 0, 3, 0}, false);
    rig.Start();
    rig.pc->health = 1;  // the last point left
    rig.log->Clear();
    SendMessage(rig.player, "GetDamage");
    // The wait outlasts the 2.4 s blink; otherwise the second hit could be refused for blinking
    // and would prove nothing about being dead.
    rig.w.Seconds(3);  // past the blink
    SendMessage(rig.player, "GetDamage");
    SendMessage(rig.player, "Die");
    SendMessage(rig.player, "GetHealing", 1);
    SendMessage(rig.player, "GetMeleeRecoil", 0.0f);
    EXPECT_EQ(rig.pc->health, 0);
    EXPECT_EQ(rig.log->Count("PortalContainer", "Activarse"), 1);
    EXPECT_EQ(rig.log->Count("AudioManager", "PlayerRIP"), 1);
    // Healing a living player plays this sound even at full health, so a count of 0 shows the
    // message was refused outright.
    EXPECT_EQ(rig.log->Count("AudioManager", "healtt"), 0);
    EXPECT_EQ(rig.CountLive("Explosion(Clone)"), 1);
    EXPECT_FALSE(rig.pc->IsRoutineRunning("MeleeRecoilCR"));
}

TEST(PlayerDeath, WorksWithoutTheBossBar) {
    PlayerRig rig({0, 0, 3, 0}, false);
    rig.Start();
    rig.pc->health = 1;  // the last point left
    SendMessage(rig.player, "GetDamage");
    rig.w.Frames(1);
    EXPECT_EQ(rig.log->Count("Succionador", "PDF"), 1);
    EXPECT_FALSE(rig.pc->enabled());
}

TEST(PlayerHealing, OnePointCappedAtTheMaximumWithSoundAndDisplayAlways) {
    struct Case {
        int maxHealth, hitsBefore;
        float power;
        int healthAfter;
    };
    // The amount sent does not matter: 10 raises 1 to 2 and 0.5 raises 3 to 4. At full health the
    // value stays 3, yet the sound and the display update are still expected.
    const Case cases[] = {{3, 0, 1, 3}, {3, 1, 1, 3}, {3, 2, 10, 2}, {6, 3, 0.5f, 4}};
    for (const Case& c : cases) {
        PlayerRig rig({0, 0, c.maxHealth, 0}, false);
        rig.Start();
        for (int i = 0; i < c.hitsBefore; ++i) {
            SendMessage(rig.player, "GetDamage");
            // Waits out the blink so that each of the prepared hits really costs a point.
            rig.w.Seconds(3);
        }
        rig.log->Clear();
        SendMessage(rig.player, "GetHealing", c.power);
        EXPECT_EQ(rig.pc->health, c.healthAfter) << "max " << c.maxHealth << " hits " << c.hitsBefore;
        EXPECT_EQ(rig.log->To("AudioManager"), Messages{"healtt"});
        EXPECT_EQ(rig.log->Values("hubby", "ChangeAnimations"), Messages{std::to_string(c.healthAfter)});
    }
}

TEST(PlayerCoins, TheCoinTextCountsWithADollarSignAndBounces) {
    PlayerRig rig({}, false);
    rig.Start();
    SendMessage(rig.player, "GrabCoin", 5);
    EXPECT_EQ(rig.coinLabel->text, "5$");
    EXPECT_EQ(rig.coinAnimator->currentState(), "CoinTextBounce");
    // Moves the animation off its start, so that the 0 read after the next coin can only come from
    // a restart.
    rig.w.Frames(6);
    EXPECT_GT(rig.coinAnimator->normalizedTime(), 0);
    SendMessage(rig.player, "GrabCoin", 6);
    EXPECT_EQ(rig.coinLabel->text, "11$");
    EXPECT_FLOAT_EQ(rig.coinAnimator->normalizedTime(), 0) << "the bounce restarts";
    SendMessage(rig.player, "GrabCoin", 2.7f);  // a real arrives as its whole part
    EXPECT_EQ(rig.coinLabel->text, "13$");
    EXPECT_EQ(rig.pc->coins, 13);
}

TEST(PlayerSwitches, SpeedUpAndRecoverReturnExactlyToTheSceneSpeed) {
    PlayerRig rig({}, false);
    rig.pc->moveSpeed = 1.3f;
    rig.Start();
    SendMessage(rig.player, "SpeedUp", 5);
    EXPECT_FLOAT_EQ(rig.pc->moveSpeed, 6.5f);
    SendMessage(rig.player, "SpeedUp", 5.0f);
    EXPECT_FLOAT_EQ(rig.pc->moveSpeed, 32.5f);
    // One recover undoes both speed-ups (1.3 to 6.5 to 32.5). The exact comparison demands the
    // original value itself, as dividing back could leave a rounding error.
    SendMessage(rig.player, "SpeedRecover");
    EXPECT_EQ(rig.pc->moveSpeed, 1.3f);
}

TEST(PlayerSwitches, AbilityModes) {
    PlayerRig rig({}, false);
    rig.Start();
    SendMessage(rig.player, "SetLifeSteal", true);
    SendMessage(rig.player, "SetAllDirections", true);
    SendMessage(rig.player, "SetVanish", true);
    EXPECT_TRUE(rig.pc->lifeStealMode);
    EXPECT_TRUE(rig.pc->allDirectionsBool);
    EXPECT_TRUE(rig.pc->vanishMode);
    // Vanish also raises the blinking flag, and switching it off must lower it again or the player
    // would go on refusing hits.
    EXPECT_TRUE(rig.pc->blinking);
    SendMessage(rig.player, "SetLifeSteal", false);
    SendMessage(rig.player, "SetAllDirections", false);
    SendMessage(rig.player, "SetVanish", false);
    EXPECT_FALSE(rig.pc->lifeStealMode);
    EXPECT_FALSE(rig.pc->allDirectionsBool);
    EXPECT_FALSE(rig.pc->vanishMode);
    EXPECT_FALSE(rig.pc->blinking);
}

TEST(PlayerHelpers, VectorsFromAngles) {
    struct Case {
        Vec2 from, to, unit;
    };
    // Despite its name the helper returns a unit direction, not an angle: (1,1) to (1,5) gives
    // (0,1). Two equal points have no direction and yield (1,0), the vector for angle 0.
    const Case cases[] = {{{0, 0}, {3, 0}, {1, 0}},
                          {{1, 1}, {1, 5}, {0, 1}},
                          {{2, 0}, {-2, 0}, {-1, 0}},
                          {{0, 0}, {-1, -1}, {-0.70710678f, -0.70710678f}},
                          {{4, 4}, {4, 4}, {1, 0}}};
    for (const Case& c : cases) {
        const Vec2 u = PlayerController::AngleBetween2Positions(c.from, c.to);
        EXPECT_NEAR(u.x, c.unit.x, 1e-5f);
        EXPECT_NEAR(u.y, c.unit.y, 1e-5f);
    }
    // The second argument is the length, so 90 degrees with 3 gives (0,3).
    const Vec2 d = PlayerController::DegreeToVector2(90, 3);
    EXPECT_NEAR(d.x, 0, 1e-5f);
    EXPECT_NEAR(d.y, 3, 1e-5f);
    const Vec2 r = PlayerController::RadianToVector2(3.14159265f);
    EXPECT_NEAR(r.x, -1, 1e-5f);
    EXPECT_NEAR(r.y, 0, 1e-5f);
}

}  // namespace
