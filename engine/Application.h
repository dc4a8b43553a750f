// SPDX-License-Identifier: MIT
// What the host tells the game about the device (target platform) and the
// three lifecycle hooks the host calls.
#pragma once

#include <functional>

namespace engine {

enum class Platform { Desktop, IPhone, IPad, Android };

class Application {
public:
    static Application& getInstance();

    Platform getTargetPlatform() const { return m_platform; }
    /// Set by the host (or a test) before the game starts.
    void setTargetPlatform(Platform platform) { m_platform = platform; }

    /// Hooks the game installs; the host calls them through the functions below.
    std::function<void()> didFinishLaunching;
    std::function<void()> willEnterForeground;
    std::function<void()> didEnterBackground;

    /// Each calls its hook, when set, inside the error guard.
    void applicationDidFinishLaunching();
    void applicationWillEnterForeground();
    void applicationDidEnterBackground();

    /// Back to Desktop with no hooks (tests).
    void reset();

private:
    Application() = default;
    Platform m_platform = Platform::Desktop;
};

}  // namespace engine
