#pragma once
#include "platform/core/Core.h"

/// The kill counter on "PortalContainer": counts kills, tells the wave director, opens the boss wall at
/// the seventh kill and the exit portal a set time after the kill target.
class PortalManager : public Component {
    SF_COMPONENT(PortalManager, Component)
public:
    /// The value a final boss writes into killCounter as it starts dying, before its "AddKillCounter".
    static constexpr int kFilledByFinalBoss = 1000000;

    int killCounter = 0;
    int killCounterMax = 0;
    Ref<GameObject> portal;
    int timer = 0;
    Ref<GameObject> masterSpawner;

    /// Notes the scene's starting count.
    void Start() override;
    void AddKillCounter();
    void Activarse();
    void ActivarseConTimer(int seconds);
    static void Describe(ClassInfo<PortalManager>& c);

    /// The enemies killed in this level, for the end screen and the run's totals: killCounter without
    /// what bosses wrote into it directly (a final boss's fill and the message that follows it, the
    /// seventh boss's jump), which only serves to open the exit.
    int kills() const { return killCounter - written_; }

private:
    int lastCount_ = 0;  // killCounter as the last count left it
    int written_ = 0;    // added to killCounter by direct writes
};
