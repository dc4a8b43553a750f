#include "toolkit/ToolkitSettings.h"

#include "toolkit/ButtonLayer.h"
#include "toolkit/Layer.h"

void resetToolkitSettings() {
    Layer::GLOBAL_TOUCH_INTERCEPTED = false;
    ButtonLayer::classDefaults = ButtonLayer::ClassDefaults{};
}
