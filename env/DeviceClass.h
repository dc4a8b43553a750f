// SPDX-License-Identifier: MIT
// The three device classes every layout value is chosen for. The environment
// set-up fixes the current class once at start-up (on Android always iphone5);
// readers such as ConfigCSV only read it.
#pragma once

enum class DeviceClass { IPhone4, IPhone5, IPad };

/// The class fixed at start-up; iphone4 until the environment sets one.
DeviceClass currentDeviceClass();
void setCurrentDeviceClass(DeviceClass deviceClass);

/// "iphone4", "iphone5" or "ipad", as the start-up log names the class.
const char* deviceClassName(DeviceClass deviceClass);
