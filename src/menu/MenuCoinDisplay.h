#pragma once
#include "platform/core/Core.h"

/// The shop screen's coin total: while its object is shown, the UIText on it reads the stored coins
/// ("playerMoney") followed by "$".
class MenuCoinDisplay : public Component {
    SF_COMPONENT(MenuCoinDisplay, Component)
public:
    void Update() override;
    static void Describe(ClassInfo<MenuCoinDisplay>& c);
};
