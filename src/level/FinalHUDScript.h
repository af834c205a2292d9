#pragma once
#include <string>

#include "platform/core/Core.h"

class UIText;

/// The end-of-level screen "FinalHUD": shows the title, the coins earned and the way back to the menu,
/// and saves the coins, the level key and the death counter.
class FinalHUDScript : public Component {
    SF_COMPONENT(FinalHUDScript, Component)
public:
    Ref<GameObject> WinLose;
    Ref<GameObject> NewMoney;
    Ref<GameObject> NewAbility;
    Ref<GameObject> NextScene;
    Ref<GameObject> Transition2;
    bool flag = false;
    Ref<UIText> WLText;
    std::string moneyCont;
    int level = 0;
    bool flagCongrats = false;

    /// The closing screen shown after the last level is won.
    static constexpr const char* kEndingScene = "Ending";
    /// The eighteen loss titles, by number.
    static const char* const kLoseTitles[18];

    void Start() override;
    void Update() override;
    void ActiveAllChildrens();
    void LoseRandomTitle();
    void WinLoseActive();
    void NewMoneyActive();
    void NewAbilityActive();
    void NextSceneActive();
    void GoToLvl();
    void CambiarEscena();
    static void Describe(ClassInfo<FinalHUDScript>& c);

private:
    /// Adds the counter's coins to the stored money; returns the coins added.
    int SaveCoins();
    void ReportTotals(int coins);
    bool PlayerAlive() const;
};
