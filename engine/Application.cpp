// SPDX-License-Identifier: MIT
#include "engine/Application.h"

#include "engine/ErrorGuard.h"

namespace engine {

// Built on the first call and the same object ever after.
Application& Application::getInstance() {
    static Application instance;
    return instance;
}

void Application::applicationDidFinishLaunching() {
    // Calling an empty std::function throws std::bad_function_call, so an unset hook is skipped.
    if (didFinishLaunching) runGuarded(didFinishLaunching);
}

void Application::applicationWillEnterForeground() {
    if (willEnterForeground) runGuarded(willEnterForeground);
}

void Application::applicationDidEnterBackground() {
    if (didEnterBackground) runGuarded(didEnterBackground);
}

// References from getInstance() stay valid, since the object is changed in place.
void Application::reset() {
    m_platform = Platform::Desktop;
    didFinishLaunching = nullptr;
    willEnterForeground = nullptr;
    didEnterBackground = nullptr;
}

}  // namespace engine
