#pragma once
#include <string>

#include "platform/core/Core.h"

class AudioSource;
class Camera;

/// The level's sound-effect player on "AudioManager": each sound message plays its clip (or one of a
/// small random set) once over whatever already sounds, panned toward where its sender is in the view.
/// Shots, shot impacts and coin pick-ups are throttled to one each per 0.15 s; "CalmDown" slides every
/// effect down in pitch to silence when the player dies.
class AudioManagerController : public Component {
    SF_COMPONENT(AudioManagerController, Component)
public:
    bool flag1 = false;  ///< a shot sound played within the last 0.15 s
    bool flag2 = false;  ///< an impact sound played within the last 0.15 s
    bool flag3 =
        false;  ///< a coin sound played within the last 0.15 s (a coin rain is one chime, not twenty)
    Ref<AudioSource> source;
    std::string hurt1;
    std::string die1, die2;
    std::string dash;
    std::string healt;
    std::string parry;
    std::string parryShield;
    std::string cargarbolas;
    std::string asteroid;
    std::string bolasShot;
    std::string playerRip;
    std::string playerHurt;
    std::string shootCollision1, shootCollision2;
    std::string shootEmane1, shootEmane2, shootEmane3, shootEmane4, shootEmane5;
    std::string powerUP;
    std::string CoinSound1, CoinSound2, CoinSound3;
    std::string CoinGrab1, CoinGrab2;
    std::string BOSSRIP;
    std::string die;
    std::string abilityReady;  ///< the soft blip of an ability button whose cooldown has run out

    void Start() override;

    void Hurt1();
    void Die1();
    void dashh();
    void healtt();
    void parryy();
    void parryShieldd();
    void cargarBolas();
    void asteroidd();
    void bolasshot();
    void PlayerRIP();
    void PlayerHurt();
    void PowerUP();
    void AbilityReady();
    void BossRIP();
    void anotherEXPLOSION();
    void ShootCollision();
    void ShootEmane();
    void CoinSound();
    void CalmDown();
    void SetVolume(float i);
    void RecoverFlag1();
    void RecoverFlag2();
    void RecoverFlag3();
    Routine CalmDownCorroutine();

    static void Describe(ClassInfo<AudioManagerController>& c);

    /// The stereo place of a sound sent by `sender`: -1 at the left edge of the view, 1 at the right,
    /// 0 in the middle and for senders off the world (none, or a button of the screen's UI).
    float PanOf(const GameObject* sender);

private:
    void Once(const std::string& clip);

    // Which variant sounds is cosmetic: it draws from its own sequence so that sound never changes how a
    // seeded run plays.
    Random variants_{0x50f7};
    Ref<Camera> camera_;
};
