// SPDX-License-Identifier: MIT
#include "env/DeviceClass.h"

#include "engine/ProcessState.h"

namespace {

// Holds one device class for the whole process in a function-local static, which is initialised on
// first use and so is ready even for code that runs during static initialisation.
DeviceClass& current() {
    static DeviceClass c = DeviceClass::IPhone4;
    return c;
}

}  // namespace

DeviceClass currentDeviceClass() {
    return current();
}

void setCurrentDeviceClass(DeviceClass deviceClass) {
    current() = deviceClass;
}

namespace {
// The constant exists for its initialiser, which registers the callback that puts the class back
// to its starting value.
const bool s_currentReset = engine::registerProcessReset([] { setCurrentDeviceClass(DeviceClass::IPhone4); });
}  // namespace

const char* deviceClassName(DeviceClass deviceClass) {
    switch (deviceClass) {
        case DeviceClass::IPhone5:
            return "iphone5";
        case DeviceClass::IPad:
            return "ipad";
        case DeviceClass::IPhone4:
            break;
    }
    return "iphone4";
}
