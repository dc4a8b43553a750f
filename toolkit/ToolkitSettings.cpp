/*
 * Overwrites the defaults structs with fresh ones, so a field added to either is reset too.
 */
#include "toolkit/ToolkitSettings.h"

#include "toolkit/ButtonLayer.h"
#include "toolkit/Layer.h"
#include "toolkit/MenuLayer.h"

void resetToolkitSettings() {
    Layer::GLOBAL_TOUCH_INTERCEPTED = false;
    ButtonLayer::classDefaults = ButtonLayer::ClassDefaults{};
    MenuLayer::classDefaults = MenuLayer::ClassDefaults{};
}
