// SPDX-License-Identifier: MIT
// The desktop window: an SDL2 window sized to fit the monitor with the
// frame's aspect ratio (or at the size it had last time), showing the
// composed frame letterboxed in the window's own pixel surface. A frame
// writes and shows only the rectangles the composition changed (scaled to
// the window with a bilinear filter); a frame where nothing changed costs
// neither composition nor present. The left
// mouse button is one finger: its events reach the director as touches in
// design units; Escape is the back key. F11 and Alt+Enter switch fullscreen
// on and off (a held key's repeats count for nothing). While the
// window is minimised (or hidden) music and effects pause; the host runs no
// frames then. Closing the window ends the director. Headless runs never
// create one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/WindowSettings.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class Image;

class Window {
public:
    /// Opens the window for the director's frame size, at the remembered
    /// size (kept inside the monitor) and fullscreen state when `settings`
    /// has them, showing `icon` (when given) from its first appearance;
    /// nullptr and one log line when there is no video device.
    static std::unique_ptr<Window> open(const std::string& title, const WindowSettings& settings = {},
                                        const Image* icon = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles waiting events: mouse -> touches, quit -> Director::end(),
    /// F11 / Alt+Enter -> fullscreen, minimise and restore -> audio.
    void pumpEvents();
    /// Sleeps until an event comes or `milliseconds` pass, then handles the
    /// waiting events (the loop while minimised, so that it does not spin).
    void waitForEvents(int milliseconds);
    /// Composes the frame when something changed and shows what changed;
    /// true when anything was shown.
    bool present();
    /// Makes the next present write and show the whole window (after the
    /// desktop lost its content, or to check partial presents).
    void redrawAll() { m_redrawAll = true; }
    /// The largest number of frame pixels per design pixel the window
    /// composes at (3 unless set); a larger picture is scaled up from it.
    void setMaxPixelScale(float scale) { m_maxPixelScale = scale > 0 ? scale : 1; }
    /// The window pixels written by the last present, and how many
    /// rectangles they made (tests and benchmarks).
    int64_t getLastPresentArea() const { return m_lastPresentArea; }
    int getLastPresentRects() const { return m_lastPresentRects; }

    /// The icon the desktop shows for the window.
    void setIcon(const Image& icon);
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    /// True from the window's minimising (or hiding) to its restoring.
    bool isMinimised() const { return m_minimised; }
    /// The size outside fullscreen and the fullscreen state, to remember.
    WindowSettings getSettings() const;
    /// The largest size the window takes: the widest and tallest display's.
    Size getMaximumSize() const { return {static_cast<float>(m_maxW), static_cast<float>(m_maxH)}; }
    /// The SDL window underneath (tests drive it as a desktop would).
    SDL_Window* getSdlWindow() const { return m_window; }

    /// A window point (pixels) in design units, through the letterbox and the
    /// y flip; `inside` tells whether it lies on the picture.
    Vec2 windowToDesign(int x, int y, bool* inside = nullptr) const;
    /// The picture's rectangle inside the window (pixels, y down).
    Rect getViewport() const;

private:
    Window() = default;
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void setMinimised(bool minimised);
    /// The window's size in output pixels.
    void outputSize(int* w, int* h) const;
    /// Writes the frame's pixels of `box` (frame pixels) into the surface
    /// through the letterbox; appends the window rectangle written.
    void writeBox(const Image& frame, SDL_Surface* surface, int x0, int y0, int x1, int y1);
    /// Paints the bands beside the picture; appends their rectangles.
    void paintBands(const Image& frame, SDL_Surface* surface, bool all);
    SDL_Window* m_window = nullptr;
    // The letterbox the scaling tables were made for.
    int m_viewX = 0, m_viewY = 0, m_viewW = 0, m_viewH = 0, m_frameW = 0, m_frameH = 0;
    // For each column (row) of the picture: the first frame column (row)
    // it reads and the weight (0-256) of the next one.
    std::vector<int> m_srcX, m_srcY;
    std::vector<uint16_t> m_weightX, m_weightY;
    std::vector<uint32_t> m_convert;  // pixels for a surface of another format
    std::vector<int> m_rects;         // x, y, w, h of each rectangle written
    uint64_t m_presentedCompose = 0;  // the composition the window shows
    int64_t m_lastPresentArea = 0;
    int m_lastPresentRects = 0;
    bool m_redrawAll = true;
    float m_maxPixelScale = 3;
    // The colours the bands show along each side, and whether the picture's
    // edge changed since.
    std::vector<uint32_t> m_bandNear, m_bandFar;
    bool m_bandsStale = false;
    int m_presentsSinceBands = 0;
    int m_windowedW = 0, m_windowedH = 0;
    /// The largest size the window may take (the largest display's), in points.
    int m_maxW = 0, m_maxH = 0;
    bool m_mouseDown = false;
    bool m_minimised = false;
};

}  // namespace engine
