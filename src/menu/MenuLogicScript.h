#pragma once
#include <string>

#include "platform/core/Core.h"

class AudioSource;

/// Runs the main menu: first-run set-up, the slide between the four screens, the level select with its
/// locks, and the departure into a level.
class MenuLogicScript : public Component {
    SF_COMPONENT(MenuLogicScript, Component)
public:
    int sign = 2;
    Ref<GameObject> play, shop, credits, title, lvl1, lvl2, lvl3, back;
    Ref<GameObject> shopContainer, firstContainer, levelsContainer, CREDITSContainer;
    bool working = false;
    std::string buttonSound1, buttonSound2, buttonSound3;

    void Start() override;
    void PlayTrans(std::string name);
    void GoLVL(std::string name);
    void ButtonSoundFunction();
    void DesactiveAll();
    void ActiveLvls();
    void ActiveFirst();
    void ActiveCREDITS();
    void ActiveShop();
    Routine Trans(std::string name);
    Routine GoLVLcoroutine(std::string name);
    static void Describe(ClassInfo<MenuLogicScript>& c);

private:
    bool Step(int index);
    void ShowScreen(const std::string& name);
    void LockLevel(int n);
    AudioSource* Music() const;
};
