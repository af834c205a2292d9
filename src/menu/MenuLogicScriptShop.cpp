// The shop screen of the main menu: weapons bought in order at the prices on their labels, hats opened by
// won levels or the secret wheels, free body colours, maximum health bought point by point, and the
// character preview. Every choice and purchase is stored at once.
#include <charconv>
#include <climits>

#include "menu/MenuLogicScript.h"
#include "menu/RefusalShake.h"
#include "menu/ShopLook.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"

namespace {
// Black is the tint of weapon and hat buttons that are still locked, and of the wheels after a
// press that does not complete the combination.
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSecretGreen{0, 0.5f, 0, 1};
constexpr Color kSecretYellow{1, 235.0f / 255, 4.0f / 255, 1};
// LockHat and UnlockSecretHats share this span of hat indexes. Hats up to kLevelCount open through
// won levels, so the span has to start after them. It also has to stay within hatButtonArray,
// which has 13 entries, so 12 is its last index.
constexpr int kSecretHatFirst = 9;
constexpr int kSecretHatLast = 12;
// The wheels must be left alone this long. NumberButton cancels the pending unlock on every press,
// so running past the right digit within this time opens nothing.
constexpr float kSecretHoldSeconds = 3;
// What a locked slot says opens it: the weapon before it.
constexpr const char* kWeaponNames[] = {"BOW", "REVOLVER", "P90", "SHOTGUN", "M4", "SNIPER", "RPG"};
// The weapon pop goes off over the slot, above its price label, in world units.
constexpr float kWeaponPopRaise = 2;

// An unset reference is skipped, so callers can pass scene fields or the result of At without
// checking them first.
void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

Image* ImageOf(GameObject* o) {
    return o ? o->GetComponent<Image>() : nullptr;
}

// The text may sit on the object itself or on a child, as with the wheels, which are an image with
// a text below it. The object's own text wins, and null comes back when neither has one.
UIText* TextOf(GameObject* o) {
    if (!o) return nullptr;
    if (auto* t = o->GetComponent<UIText>()) return t;
    return o->GetComponentInChildren<UIText>(true);
}

void Tint(GameObject* o, Color c) {
    if (Image* image = ImageOf(o)) image->color = c;
}

// A slot or hat button and its child picture "Image" take the same colour.
void TintButton(GameObject* button, Color c) {
    Tint(button, c);
    if (button) Tint(button->FindChild("Image"), c);
}

// Returns null for an index outside the list, including -1 and any index while the list is still
// empty. The helpers above accept that null, which is why most callers pass the result straight
// on.
GameObject* At(const std::vector<Ref<GameObject>>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(i)].get();
}
}  // namespace

// The weapon cards: each one, its price label, its lock and the weapon template it gives.
void MenuLogicScript::DescribeShopWeapons(ClassInfo<MenuLogicScript>& c) {
    c.Field("weapon1", &MenuLogicScript::weapon1);
    c.Field("weapon2", &MenuLogicScript::weapon2);
    c.Field("weapon3", &MenuLogicScript::weapon3);
    c.Field("weapon4", &MenuLogicScript::weapon4);
    c.Field("weapon5", &MenuLogicScript::weapon5);
    c.Field("weapon6", &MenuLogicScript::weapon6);
    c.Field("weapon7", &MenuLogicScript::weapon7);
    c.Field("weaponPrice1", &MenuLogicScript::weaponPrice1);
    c.Field("weaponPrice2", &MenuLogicScript::weaponPrice2);
    c.Field("weaponPrice3", &MenuLogicScript::weaponPrice3);
    c.Field("weaponPrice4", &MenuLogicScript::weaponPrice4);
    c.Field("weaponPrice5", &MenuLogicScript::weaponPrice5);
    c.Field("weaponPrice6", &MenuLogicScript::weaponPrice6);
    c.Field("weaponPrice7", &MenuLogicScript::weaponPrice7);
    c.Field("lock1", &MenuLogicScript::lock1);
    c.Field("lock2", &MenuLogicScript::lock2);
    c.Field("lock3", &MenuLogicScript::lock3);
    c.Field("lock4", &MenuLogicScript::lock4);
    c.Field("lock5", &MenuLogicScript::lock5);
    c.Field("lock6", &MenuLogicScript::lock6);
    c.Field("lock7", &MenuLogicScript::lock7);
    c.Field("bow", &MenuLogicScript::bow);
    c.Field("revolver", &MenuLogicScript::revolver);
    c.Field("p90", &MenuLogicScript::p90);
    c.Field("shotgun", &MenuLogicScript::shotgun);
    c.Field("m4", &MenuLogicScript::m4);
    c.Field("sniper", &MenuLogicScript::sniper);
    c.Field("rpg", &MenuLogicScript::rpg);
}

// The hat cards: each button, the hat it shows and its lock.
void MenuLogicScript::DescribeShopHats(ClassInfo<MenuLogicScript>& c) {
    c.Field("HatButton1", &MenuLogicScript::HatButton1);
    c.Field("HatButton2", &MenuLogicScript::HatButton2);
    c.Field("HatButton3", &MenuLogicScript::HatButton3);
    c.Field("HatButton4", &MenuLogicScript::HatButton4);
    c.Field("HatButton5", &MenuLogicScript::HatButton5);
    c.Field("HatButton6", &MenuLogicScript::HatButton6);
    c.Field("HatButton7", &MenuLogicScript::HatButton7);
    c.Field("HatButton8", &MenuLogicScript::HatButton8);
    c.Field("HatButton9", &MenuLogicScript::HatButton9);
    c.Field("HatButton10", &MenuLogicScript::HatButton10);
    c.Field("HatButton11", &MenuLogicScript::HatButton11);
    c.Field("HatButton12", &MenuLogicScript::HatButton12);
    c.Field("HatButton13", &MenuLogicScript::HatButton13);
    c.Field("Hat1", &MenuLogicScript::Hat1);
    c.Field("Hat2", &MenuLogicScript::Hat2);
    c.Field("Hat3", &MenuLogicScript::Hat3);
    c.Field("Hat4", &MenuLogicScript::Hat4);
    c.Field("Hat5", &MenuLogicScript::Hat5);
    c.Field("Hat6", &MenuLogicScript::Hat6);
    c.Field("Hat7", &MenuLogicScript::Hat7);
    c.Field("Hat8", &MenuLogicScript::Hat8);
    c.Field("Hat9", &MenuLogicScript::Hat9);
    c.Field("Hat10", &MenuLogicScript::Hat10);
    c.Field("Hat11", &MenuLogicScript::Hat11);
    c.Field("Hat12", &MenuLogicScript::Hat12);
    c.Field("Hat13", &MenuLogicScript::Hat13);
    c.Field("hatLock1", &MenuLogicScript::hatLock1);
    c.Field("hatLock2", &MenuLogicScript::hatLock2);
    c.Field("hatLock3", &MenuLogicScript::hatLock3);
    c.Field("hatLock4", &MenuLogicScript::hatLock4);
    c.Field("hatLock5", &MenuLogicScript::hatLock5);
    c.Field("hatLock6", &MenuLogicScript::hatLock6);
    c.Field("hatLock7", &MenuLogicScript::hatLock7);
    c.Field("hatLock8", &MenuLogicScript::hatLock8);
    c.Field("hatLock9", &MenuLogicScript::hatLock9);
    c.Field("hatLock10", &MenuLogicScript::hatLock10);
    c.Field("hatLock11", &MenuLogicScript::hatLock11);
    c.Field("hatLock12", &MenuLogicScript::hatLock12);
    c.Field("hatLock13", &MenuLogicScript::hatLock13);
}

// Health, colours, the secret number pad and the shop's sounds.
void MenuLogicScript::DescribeShopExtras(ClassInfo<MenuLogicScript>& c) {
    c.Field("buyEffect", &MenuLogicScript::buyEffect);
    c.Field("BuyLifeButton", &MenuLogicScript::BuyLifeButton);
    // These four numbers only feed the text that SetLifePrice writes. BuyLifeFunction charges what
    // it reads back from that label, so a changed price takes effect once SetLifePrice has run
    // again.
    c.Field("lifePrice2", &MenuLogicScript::lifePrice2).Range(range::kMoney);
    c.Field("lifePrice3", &MenuLogicScript::lifePrice3).Range(range::kMoney);
    c.Field("lifePrice4", &MenuLogicScript::lifePrice4).Range(range::kMoney);
    c.Field("lifePrice5", &MenuLogicScript::lifePrice5).Range(range::kMoney);
    c.Field("vorn1", &MenuLogicScript::vorn1);
    c.Field("vorn2", &MenuLogicScript::vorn2);
    c.Field("vorn3", &MenuLogicScript::vorn3);
    c.Field("vorn4", &MenuLogicScript::vorn4);
    c.Field("vorn5", &MenuLogicScript::vorn5);
    c.Field("vorn6", &MenuLogicScript::vorn6);
    c.Field("body", &MenuLogicScript::body);
    c.Field("number1", &MenuLogicScript::number1);
    c.Field("number2", &MenuLogicScript::number2);
    c.Field("number3", &MenuLogicScript::number3);
    c.Field("number4", &MenuLogicScript::number4);
    c.Field("number5", &MenuLogicScript::number5);
    c.Field("SecretsUnlockMessage", &MenuLogicScript::SecretsUnlockMessage);
    c.Field("CoinSound1", &MenuLogicScript::CoinSound1).Asset("clip");
    c.Field("CoinSound2", &MenuLogicScript::CoinSound2).Asset("clip");
    c.Field("CoinSound3", &MenuLogicScript::CoinSound3).Asset("clip");
    c.Field("CornetaSecreta", &MenuLogicScript::CornetaSecreta).Asset("clip");
    c.Field("refuseSound", &MenuLogicScript::refuseSound).Asset("clip");
}

void MenuLogicScript::DescribeShop(ClassInfo<MenuLogicScript>& c) {
    DescribeShopWeapons(c);
    DescribeShopHats(c);
    DescribeShopExtras(c);
    c.Method("WeaponButtonFunction", &MenuLogicScript::WeaponButtonFunction);
    c.Method("HatButtonFunction", &MenuLogicScript::HatButtonFunction);
    c.Method("SelectColor", &MenuLogicScript::SelectColor);
    c.Method("BuyLifeFunction", &MenuLogicScript::BuyLifeFunction);
    c.Method("NumberButton", &MenuLogicScript::NumberButton);
    c.Method("BuySoundFunction", &MenuLogicScript::BuySoundFunction);
    c.Method("LockWeapons", &MenuLogicScript::LockWeapons);
    c.Method("LockHat", &MenuLogicScript::LockHat);
    c.Method("SetMoney", &MenuLogicScript::SetMoney);
    c.Method("SetLifePrice", &MenuLogicScript::SetLifePrice);
    c.Method("DesableIcons", &MenuLogicScript::DesableIcons);
    c.Method("DisableHats", &MenuLogicScript::DisableHats);
    // NumberButton starts and stops the routine by this name, so the strings there and here have
    // to change together.
    c.Routine("UnlockSecretHats", &MenuLogicScript::UnlockSecretHats);
}

// Fills the lists from the numbered fields, then gives the slots their first look. The lists must
// come first: LockWeapons and LockHat reach their objects through At, which finds nothing in an
// empty list. The lists hold their own references, so assigning a field such as weapon3 later does
// not change weaponArray.
void MenuLogicScript::BuildShopLists() {
    weaponArray = {weapon1, weapon2, weapon3, weapon4, weapon5, weapon6, weapon7};
    weaponPriceArray = {weaponPrice1, weaponPrice2, weaponPrice3, weaponPrice4,
                        weaponPrice5, weaponPrice6, weaponPrice7};
    // The order has to match kWeaponNames and the indexes given to GameKeys::Weapon, because one
    // index i addresses the icon, the slot, the name and the stored flag together.
    iconsArray = {bow, revolver, p90, shotgun, m4, sniper, rpg};
    lockArray = {lock1, lock2, lock3, lock4, lock5, lock6, lock7};
    hatButtonArray = {HatButton1, HatButton2, HatButton3,  HatButton4,  HatButton5,  HatButton6, HatButton7,
                      HatButton8, HatButton9, HatButton10, HatButton11, HatButton12, HatButton13};
    hatArray = {Hat1, Hat2, Hat3, Hat4, Hat5, Hat6, Hat7, Hat8, Hat9, Hat10, Hat11, Hat12, Hat13};
    hatLockArray = {hatLock1, hatLock2, hatLock3,  hatLock4,  hatLock5,  hatLock6, hatLock7,
                    hatLock8, hatLock9, hatLock10, hatLock11, hatLock12, hatLock13};
    numberArray = {number1, number2, number3, number4, number5};
    for (const Ref<GameObject>& slot : weaponArray) shop_look::AddOutline(slot.get());
    for (const Ref<GameObject>& hat : hatButtonArray) shop_look::AddOutline(hat.get());
    for (int i = 0; i < GameKeys::kWeaponCount; ++i) LockWeapons(i);
    // Starts at 1 because hat 0 has no level or code that opens it; LockHat ignores that index
    // too.
    for (int i = 1; i < GameKeys::kHatCount; ++i) LockHat(i);
}

// The menu's character wears the stored weapon and hat (an index the game never writes shows the first).
void MenuLogicScript::ShowChosen() {
    // An index out of range is replaced for display only and the stored value stays as it is.
    // Hiding all icons before showing one leaves a single weapon in the preview, whatever the
    // scene had switched on.
    int w = settings().GetInt(GameKeys::kPlayerWeapon);
    if (w < 0 || w >= GameKeys::kWeaponCount) w = 0;
    DesableIcons();
    Show(At(iconsArray, w), true);
    int h = settings().GetInt(GameKeys::kPlayerHat);
    if (h < 0 || h >= GameKeys::kHatCount) h = 0;
    DisableHats();
    Show(At(hatArray, h), true);
}

bool MenuLogicScript::OwnedWeapon(int i) const {
    return settings().GetInt(GameKeys::Weapon(i)) != 0;
}

// A price label reads "<price>$". A label that does not (a broken scene) never sells: its price reads as
// the largest integer, with one warning naming the label.
int MenuLogicScript::ReadPrice(GameObject* label) const {
    const UIText* text = TextOf(label);
    const std::string s = text ? text->text : std::string();
    int price = 0;
    // The end is set on the last character, so the number must fill all that stands before the
    // "$". For "150$" parsing stops exactly at the "$" and gives 150. For "15x$" it stops at the
    // x, so ptr differs from end and the label is rejected. A lone "$", a number too large for an
    // int and a negative number are rejected as well.
    const char* end = s.data() + (s.empty() ? 0 : s.size() - 1);
    const auto [ptr, ec] = std::from_chars(s.data(), end, price);
    if (s.empty() || s.back() != '$' || ec != std::errc() || ptr != end || price < 0) {
        const std::string name = label ? label->name : std::string("(missing label)");
        // The key holds both the label's name and its text, so a label that later shows a
        // different bad text has a key of its own.
        WarnOnce("price:" + name + ":" + s,
                 "the price label \"" + name + "\" reads \"" + s + "\", not a price like \"150$\"");
        return INT_MAX;
    }
    return price;
}

void MenuLogicScript::LogPrice(int price) const {
    LogLine("price" + std::to_string(price));
    LogLine("money " + std::to_string(settings().GetInt(GameKeys::kPlayerMoney)));
}

// Works out the slot's state from the stored flags and coins alone, so it can be called again
// after any change to them. An owned slot is white without lock or price; the next one to buy is
// black with lock and price; a later one is black with its lock and the name of the weapon that
// comes before it.
void MenuLogicScript::LockWeapons(int i) {
    GameObject* slot = At(weaponArray, i);
    GameObject* label = At(weaponPriceArray, i);
    GameObject* lock = At(lockArray, i);
    const bool owned = OwnedWeapon(i);
    TintButton(slot, owned ? kWhite : kBlack);
    if (lock) lock->SetActive(!owned);
    // Buying goes in order: a slot is for sale only when the one before it is owned and it is not
    // yet bought itself.
    const bool next = OwnedWeapon(i - 1) && settings().GetInt(GameKeys::Weapon(i)) != 1;
    const bool later = !owned && !next && i > 0;
    // The test i > 0 in `later` keeps the index i - 1 inside kWeaponNames. With slots 2 and 3 both
    // unowned, slot 3 reads "AFTER P90", because kWeaponNames[2] is "P90".
    shop_look::ShowLocked(slot, !owned, later ? std::string("AFTER ") + kWeaponNames[i - 1] : "");
    if (!next) {
        if (label) label->SetActive(false);
        return;
    }
    const int price = ReadPrice(label);
    LogPrice(price);
    const UIText* text = TextOf(label);
    // An unreadable label gives INT_MAX as its price, so it counts as too expensive and the lock
    // turns white. When the coins suffice, the lock takes the colour of the price text instead.
    const bool short_ = settings().GetInt(GameKeys::kPlayerMoney) < price;
    Tint(lock, short_ || !text ? kWhite : text->color);
    if (label) label->SetActive(true);
}

// A press ends in one of three ways: an owned weapon is put on and stored, a slot that is not for
// sale is refused, and a slot for sale is bought if the coins reach its price.
void MenuLogicScript::WeaponButtonFunction(int i) {
    if (i < 0 || i >= GameKeys::kWeaponCount) return;
    if (settings().GetInt(GameKeys::Weapon(i)) == 1) {
        ButtonSoundFunction();
        DesableIcons();
        Show(At(iconsArray, i), true);
        settings().SetInt(GameKeys::kPlayerWeapon, i);
        return;
    }
    GameObject* label = At(weaponPriceArray, i);
    // The label's visibility stands for "for sale", as LockWeapons left it. Showing or hiding a
    // price label for another reason would therefore change what can be bought.
    if (!label || !label->activeSelf()) {
        Refuse(At(weaponArray, i));  // locked until the one before it is bought
        return;
    }
    const int price = ReadPrice(label);
    LogPrice(price);
    // Coins equal to the price are enough: 150 coins buy a weapon at 150 and leave 0.
    if (settings().GetInt(GameKeys::kPlayerMoney) < price) {
        if (price != INT_MAX) Refuse(label);  // a broken label has been reported; it is not the player's "no"
        return;
    }
    BuyWeapon(i, price);
}

// The caller has already checked that the slot is for sale and that the coins cover the price;
// nothing here checks again. The new weapon is not put on, since kPlayerWeapon stays as it was
// until the slot is pressed once more.
void MenuLogicScript::BuyWeapon(int i, int price) {
    BuySoundFunction();
    // The flag and the coins must be stored before the LockWeapons calls below, which read both
    // back. With 500 coins and a price of 150, the next slot is judged against the remaining 350,
    // so at a price of 400 its lock turns white.
    settings().SetInt(GameKeys::Weapon(i), 1);
    settings().SetInt(GameKeys::kPlayerMoney, settings().GetInt(GameKeys::kPlayerMoney) - price);
    PurchaseEffect(At(weaponPriceArray, i), kWeaponPopRaise);
    SetMoney();
    LockWeapons(i);
    if (i + 1 < GameKeys::kWeaponCount) {
        LockWeapons(i + 1);
        Show(At(weaponPriceArray, i + 1), true);
    }
}

// The pop goes off over what was bought, raised by `raise` world units: a UI template inside the same
// screen, drawn over the shop; any other template in the world in front of it.
void MenuLogicScript::PurchaseEffect(GameObject* where, float raise) {
    if (!buyEffect || !where) return;
    const auto* rect = where->GetComponent<UIRect>();
    const Camera* cam = Camera::main(scene());
    // Converts a raise in world units into UI units, taking the camera's full view height as twice
    // its orthographic size. With the fallback of 36 used when there is no camera, a raise of 2
    // becomes 72.
    const float pixelsPerUnit = cam ? kUiViewHeight / (2 * cam->orthographicSize) : 36.0f;
    if (buyEffect->GetComponent<UIRect>() && rect) {
        // The pop becomes a sibling of the object, not its child. BuyWeapon hides the price label
        // straight afterwards, and a pop below the label would vanish with it.
        GameObject* pop = scene().Instantiate(*buyEffect, where->parent());
        if (auto* popRect = pop->GetComponent<UIRect>()) {
            // Taking over the anchors as well as the position matters, because an anchored
            // position only means the same place under the same anchors.
            popRect->anchorMin = rect->anchorMin;
            popRect->anchorMax = rect->anchorMax;
            popRect->anchoredPosition = rect->anchoredPosition + Vec2{0, raise * pixelsPerUnit};
        }
        return;
    }
    Vec3 at = where->position();
    // A UI object's own position is not used for a world effect. The centre of its screen
    // rectangle is turned into a world point instead, and z is set to 0. Without a rectangle or a
    // camera the object's position serves as it is.
    if (rect && cam) {
        const RectF r = rect->ScreenRect();
        at = cam->ScreenToWorldPoint({r.x + r.w / 2, r.y + r.h / 2});
        at.z = 0;
    }
    at.y += raise;
    scene().Instantiate(*buyEffect, at, 0);
}

void MenuLogicScript::LockHat(int i) {
    if (i < 1 || i >= GameKeys::kHatCount) return;
    GameObject* button = At(hatButtonArray, i);
    // A won level opens the hat with the same number. The flag is written here because
    // HatButtonFunction looks only at the hat's own flag, not at the level; without this call a
    // win would not make the hat wearable.
    if (i <= GameKeys::kLevelCount && settings().GetInt(GameKeys::Kill(i)) != 0) {
        settings().SetInt(GameKeys::Hat(i), 1);
        shop_look::ShowLocked(button, false);
        return;
    }
    if (i >= kSecretHatFirst && settings().GetInt(GameKeys::Hat(i)) != 0) {
        shop_look::ShowLocked(button, false);
        return;
    }
    TintButton(button, kBlack);
    Show(At(hatLockArray, i), true);
    // The caption tells how to open the hat: hat 3 reads "WIN 3", while hat 10 lies beyond the
    // levels and reads "CODE".
    shop_look::ShowLocked(button, true, i <= GameKeys::kLevelCount ? "WIN " + std::to_string(i) : "CODE");
}

void MenuLogicScript::HatButtonFunction(int i) {
    if (i < 0 || i >= GameKeys::kHatCount) return;
    // Depends on the stored flag, which LockHat or UnlockSecretHats sets, and not on how the
    // button looks.
    if (settings().GetInt(GameKeys::Hat(i)) != 1) {
        Refuse(At(hatButtonArray, i));
        return;
    }
    ButtonSoundFunction();
    DisableHats();
    Show(At(hatArray, i), true);
    settings().SetInt(GameKeys::kPlayerHat, i);
}

// The colour comes from the scene object named "color" plus the index, so the swatches themselves
// define the palette. Only the index is stored, and ActiveShop finds the same swatch by it later.
void MenuLogicScript::SelectColor(int i) {
    const Image* swatch = ImageOf(scene().Find("color" + std::to_string(i)));
    if (Image* preview = ImageOf(body.get()); preview && swatch) preview->color = swatch->color;
    settings().SetInt(GameKeys::kPlayerColor, i);
    shop_look::MarkChosen(scene(), swatch ? scene().Find("color" + std::to_string(i)) : nullptr);
    ButtonSoundFunction();
}

// Reads coins, health and colour from the store on each opening, so changes made since the last
// visit show up.
void MenuLogicScript::ActiveShop() {
    Show(shopContainer, true);
    SetMoney();
    SetLifePrice();
    GameObject* chosen = scene().Find("color" + std::to_string(settings().GetInt(GameKeys::kPlayerColor)));
    const Image* swatch = ImageOf(chosen);
    if (Image* preview = ImageOf(body.get()); preview && swatch) preview->color = swatch->color;
    shop_look::MarkChosen(scene(), chosen);
}

void MenuLogicScript::SetMoney() {
    if (UIText* text = TextOf(scene().Find("CoinText")))
        text->text = std::to_string(settings().GetInt(GameKeys::kPlayerMoney)) + "$";
}

void MenuLogicScript::SetLifePrice() {
    // The price list starts at a maximum of 2, so m must not be lower: m = 2 reads lifePrice2 at
    // index 0 and m = 5 reads lifePrice5 at index 3. From 6 on there is no next price and the list
    // is not touched.
    const int m = GameKeys::StoredMaxHealth(settings());
    UIText* price = TextOf(scene().Find("lifePrice"));
    const Ref<GameObject> orbs[] = {vorn1, vorn2, vorn3, vorn4, vorn5, vorn6};
    const int prices[] = {lifePrice2, lifePrice3, lifePrice4, lifePrice5};
    // Orbs are only switched on here, which is enough because a purchase can only raise the
    // maximum. The start of the bounce moves by 0.1 per orb, so orb 1 begins at 0 and orb 4 at
    // 0.3, and they move as a wave.
    for (int n = 1; n <= m && n <= 6; ++n) {
        GameObject* orb = orbs[n - 1].get();
        Show(orb, true);
        if (auto* anim = orb ? orb->GetComponent<Animator>() : nullptr)
            anim->Play("VornBounce", -1, 0.1f * static_cast<float>(n - 1));
    }
    if (!price) return;
    price->text = m >= 6 ? "MAX LEVEL" : std::to_string(prices[m - 2]) + "$";
}

void MenuLogicScript::BuyLifeFunction() {
    const int m = GameKeys::StoredMaxHealth(settings());
    // Must come before the price is read: at the full maximum the label says "MAX LEVEL", which
    // ReadPrice would report as a broken price.
    if (m > 5) return;
    const int price = ReadPrice(scene().Find("lifePrice"));
    const int coins = settings().GetInt(GameKeys::kPlayerMoney);
    if (coins < price) {
        Refuse(scene().Find("lifePrice"));
        return;
    }
    BuySoundFunction();
    // SetLifePrice reads the stored maximum again, so it has to run after this line. Going from 4
    // to 5, the purchase costs what the label showed for lifePrice4, then orb 5 appears and the
    // label changes to lifePrice5.
    settings().SetInt(GameKeys::kMaxHealth, m + 1);
    settings().SetInt(GameKeys::kPlayerMoney, coins - price);
    PurchaseEffect(BuyLifeButton.get(), 0);
    SetMoney();
    SetLifePrice();
}

void MenuLogicScript::BuySoundFunction() {
    const std::string* clips[] = {&CoinSound1, &CoinSound2, &CoinSound3};
    PlayMenuSound(*clips[random().Range(0, 2)]);
}

void MenuLogicScript::PlayMenuSound(const std::string& clip) {
    GameObject* menuSound = scene().Find("MENUSOUND");
    if (auto* player = menuSound ? menuSound->GetComponent<AudioSource>() : nullptr)
        player->PlayOneShot(clip);
}

void MenuLogicScript::DesableIcons() {
    for (const Ref<GameObject>& icon : iconsArray) Show(icon, false);
}

void MenuLogicScript::DisableHats() {
    for (const Ref<GameObject>& hat : hatArray) Show(hat, false);
}

void MenuLogicScript::NumberButton(int identificador) {
    ButtonSoundFunction();
    // Stops a pending unlock before anything else, so that turning a wheel during the hold cancels
    // it and a later match starts the full wait again.
    StopRoutine("UnlockSecretHats");
    UIText* digit = TextOf(At(numberArray, identificador));
    if (!digit) return;
    // Text that is not a number leaves this at 0, so the wheel then shows 1. After 9 the remainder
    // brings the wheel back to 0.
    int value = 0;
    std::from_chars(digit->text.data(), digit->text.data() + digit->text.size(), value);
    value = (value + 1) % 10;
    digit->text = std::to_string(value < 0 ? 0 : value);
    if (WheelsShowCombination()) {
        StartRoutine("UnlockSecretHats");
        return;
    }
    // Also takes the green away when a wheel is turned after an unlock; the hats stay open because
    // their flags are stored.
    ColourWheels(kBlack);
}

bool MenuLogicScript::WheelsShowCombination() const {
    const std::string combination = kSecretCombination;
    // Compares text, wheel by wheel from the left, with one character of the combination for each.
    // A wheel that is missing or has no text counts as a mismatch.
    for (size_t w = 0; w < combination.size(); ++w) {
        const UIText* digit = TextOf(At(numberArray, static_cast<int>(w)));
        if (!digit || digit->text != combination.substr(w, 1)) return false;
    }
    return true;
}

void MenuLogicScript::ColourWheels(Color c) {
    for (const Ref<GameObject>& wheel : numberArray) {
        Tint(wheel.get(), c);
        if (UIText* digit = TextOf(wheel.get())) digit->color = c;
    }
}

Routine MenuLogicScript::UnlockSecretHats() {
    co_await Wait(kSecretHoldSeconds);
    // Checks the wheels again after the wait, since only their state at this moment counts.
    if (!WheelsShowCombination()) co_return;
    Show(SecretsUnlockMessage, true);
    ColourWheels(kSecretGreen);
    PlayMenuSound(CornetaSecreta);
    // Flags of 1 are what HatButtonFunction asks for, so from here on the hats can be worn and
    // LockHat shows them open on later visits.
    for (int i = kSecretHatFirst; i <= kSecretHatLast; ++i) settings().SetInt(GameKeys::Hat(i), 1);
    for (int i = kSecretHatFirst; i <= kSecretHatLast; ++i) {
        GameObject* button = At(hatButtonArray, i);
        // Button and picture get different colours here, so TintButton does not fit: the yellow
        // marks a hat opened just now, and white lifts the black that LockHat put on the picture.
        Tint(button, kSecretYellow);
        if (button) Tint(button->FindChild("Image"), kWhite);
        Show(At(hatLockArray, i), false);
        shop_look::ShowLocked(button, false);
    }
}
