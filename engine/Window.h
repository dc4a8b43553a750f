// The desktop window: an SDL2 window sized to fit the monitor with the
// frame's aspect ratio (letterboxed when resized), showing the composed
// frame through a streaming texture with vsync. The left mouse button is one
// finger: its events reach the director as touches in design units. Closing
// the window ends the director. Headless runs never create one.
#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class Window {
public:
    /// Opens the window for the director's frame size; nullptr and one log
    /// line when there is no video device.
    static std::unique_ptr<Window> open(const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles waiting events: mouse -> touches, quit -> Director::end().
    void pumpEvents();
    /// Composes the frame when something changed and shows it.
    void present();
    /// Runs frames on the real clock until the director ends.
    void runLoop();

    /// A window point (pixels) in design units, through the letterbox and the
    /// y flip; `inside` tells whether it lies on the picture.
    Vec2 windowToDesign(int x, int y, bool* inside = nullptr) const;
    /// The picture's rectangle inside the window (pixels, y down).
    Rect getViewport() const;

private:
    Window() = default;
    void handle(const SDL_Event& event);
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_textureW = 0, m_textureH = 0;
    bool m_mouseDown = false;
    bool m_needsPresent = true;
};

}  // namespace engine
