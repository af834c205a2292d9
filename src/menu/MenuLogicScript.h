#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

class AudioSource;

/// Runs the main menu: first-run set-up, the slide between the four screens, the level select with its
/// locks, the departure into a level, and the shop (weapons bought in order, hats, colours, maximum
/// health, the character preview and the five secret wheels).
class MenuLogicScript : public Component {
    SF_COMPONENT(MenuLogicScript, Component)
public:
    int sign = 2;
    Ref<GameObject> play, shop, credits, title, lvl1, lvl2, lvl3, back;
    Ref<GameObject> shopContainer, firstContainer, levelsContainer, CREDITSContainer;
    bool working = false;
    std::string buttonSound1, buttonSound2, buttonSound3;

    // The shop. Weapon slot i (0..6) is weapon/weaponPrice/lock i+1 and icon i; hat i (0..12) is
    // HatButton/Hat/hatLock i+1.
    Ref<GameObject> weapon1, weapon2, weapon3, weapon4, weapon5, weapon6,
        weapon7;  ///< slot buttons, child "Image"
    Ref<GameObject> weaponPrice1, weaponPrice2, weaponPrice3, weaponPrice4, weaponPrice5, weaponPrice6,
        weaponPrice7;  ///< price labels: the price followed by "$"
    Ref<GameObject> lock1, lock2, lock3, lock4, lock5, lock6, lock7;  ///< slot lock icons
    Ref<GameObject> bow, revolver, p90, shotgun, m4, sniper, rpg;     ///< preview weapon icons
    Ref<GameObject> HatButton1, HatButton2, HatButton3, HatButton4, HatButton5, HatButton6, HatButton7,
        HatButton8, HatButton9, HatButton10, HatButton11, HatButton12,
        HatButton13;  ///< hat buttons, child "Image"
    Ref<GameObject> Hat1, Hat2, Hat3, Hat4, Hat5, Hat6, Hat7, Hat8, Hat9, Hat10, Hat11, Hat12,
        Hat13;  ///< preview hats
    Ref<GameObject> hatLock1, hatLock2, hatLock3, hatLock4, hatLock5, hatLock6, hatLock7, hatLock8, hatLock9,
        hatLock10, hatLock11, hatLock12, hatLock13;                                     ///< hat lock icons
    std::vector<Ref<GameObject>> weaponArray, weaponPriceArray, iconsArray, lockArray;  ///< built at start
    std::vector<Ref<GameObject>> hatButtonArray, hatArray, hatLockArray;                ///< built at start
    Ref<GameObject> buyEffect;      ///< copied where a purchase happens (a UI pop, or a world effect)
    Ref<GameObject> BuyLifeButton;  ///< the health offer's button
    int lifePrice2 = 0, lifePrice3 = 0, lifePrice4 = 0, lifePrice5 = 0;  ///< next point's price at max 2..5
    Ref<GameObject> vorn1, vorn2, vorn3, vorn4, vorn5, vorn6;            ///< the offer's orbs
    Ref<GameObject> body;                                                ///< the preview's body image
    Ref<GameObject> number1, number2, number3, number4, number5;  ///< the secret wheels (image, child text)
    std::vector<Ref<GameObject>> numberArray;                     ///< built at start
    Ref<GameObject> SecretsUnlockMessage;                         ///< shown when the secret hats unlock
    std::string CoinSound1, CoinSound2, CoinSound3;               ///< purchase sounds
    std::string CornetaSecreta;                                   ///< the secret unlock's fanfare
    std::string refuseSound;  ///< the "no" of a press the shop or the level select refuses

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

    /// Press on weapon slot i: chooses it when owned, buys it when it is next and affordable.
    void WeaponButtonFunction(int i);
    /// Press on hat i: chooses it when owned.
    void HatButtonFunction(int i);
    /// Press on colour swatch i (1..8).
    void SelectColor(int i);
    /// Press on the health offer: one more point of maximum health, up to 6.
    void BuyLifeFunction();
    /// Press on secret wheel `identificador` (0..4): its digit goes up by one.
    void NumberButton(int identificador);
    /// Plays a random purchase sound.
    void BuySoundFunction();
    /// Shows slot i as owned, next to buy (with its price) or locked.
    void LockWeapons(int i);
    /// Opens hat i (1..8 when its level is won, 9..12 when unlocked) or shows it locked.
    void LockHat(int i);
    /// The coin display shows the stored coins.
    void SetMoney();
    /// The health offer shows one orb per point of maximum health and the next point's price.
    void SetLifePrice();
    /// Hides every preview weapon icon.
    void DesableIcons();
    /// Hides every preview hat.
    void DisableHats();
    /// Opens the secret hats when the wheels still show the combination 3 s later.
    Routine UnlockSecretHats();

    /// Press on a locked level n (2..8): says which level to win first, shakes the lock, sounds a "no".
    void LockedLevelPress(int n);
    /// Hides the locked level's message again.
    void HideLevelHint();

    /// The wheels' combination, one digit per wheel.
    static constexpr const char* kSecretCombination = "41312";

    static void Describe(ClassInfo<MenuLogicScript>& c);

private:
    bool Step(int index);
    void ShowScreen(const std::string& name);
    void LockLevel(int n);
    AudioSource* Music() const;
    static void DescribeShop(ClassInfo<MenuLogicScript>& c);
    static void DescribeShopWeapons(ClassInfo<MenuLogicScript>& c);
    static void DescribeShopHats(ClassInfo<MenuLogicScript>& c);
    static void DescribeShopExtras(ClassInfo<MenuLogicScript>& c);
    void BuildShopLists();
    void ShowChosen();
    bool OwnedWeapon(int i) const;
    int ReadPrice(GameObject* label) const;
    void LogPrice(int price) const;
    void BuyWeapon(int i, int price);
    void PurchaseEffect(GameObject* where, float raise);
    bool WheelsShowCombination() const;
    void ColourWheels(Color c);
    void PlayMenuSound(const std::string& clip);
    void Refuse(GameObject* shaken);
    void OpenLockedLevelPress(int n);
};
