#include "engine/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/AudioEngine.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {

namespace {

/// The smallest window side in points: small enough for any screen, large
/// enough to still show the picture.
constexpr int kMinSide = 120;
/// The most output pixels a window point may have (HiDPI screens have 2 or 3).
constexpr int kMaxPixelsPerPoint = 4;

/// The largest window the displays offer, in points: the widest and the
/// tallest display bounds. A window larger than any screen only costs
/// memory (a window of 32767 x 32767 points needs gigabytes and makes the X
/// connection fail).
SDL_Point largestDisplay() {
    SDL_Point most{0, 0};
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        most.x = std::max(most.x, bounds.w);
        most.y = std::max(most.y, bounds.h);
    }
    // No display answered: a generous desktop's size.
    if (most.x <= 0 || most.y <= 0) most = {3840, 2160};
    return {std::max(most.x, kMinSide), std::max(most.y, kMinSide)};
}

}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, const WindowSettings& settings,
                                     const Image* icon) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logMessage("Window: no video device (%s)", SDL_GetError());
        return nullptr;
    }
    const Size& frame = Director::getInstance().getFrameSize();
    // Fit the frame into the usable part of the monitor, keeping its aspect.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    double fit = std::min({1.0, usable.w * 0.95 / frame.width, usable.h * 0.92 / frame.height});
    int w = std::max(1, static_cast<int>(frame.width * fit));
    int h = std::max(1, static_cast<int>(frame.height * fit));
    if (settings.hasSize()) {
        // The remembered size, kept inside this monitor (it may be another one).
        w = std::clamp(settings.width, kMinSide, std::max(kMinSide, usable.w));
        h = std::clamp(settings.height, kMinSide, std::max(kMinSide, usable.h));
    }
    std::unique_ptr<Window> window(new Window());
    window->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window->m_window) {
        logMessage("Window: cannot create the window (%s)", SDL_GetError());
        return nullptr;
    }
    window->m_renderer =
        SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!window->m_renderer)
        window->m_renderer = SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!window->m_renderer) {
        logMessage("Window: cannot create a renderer (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetWindowMinimumSize(window->m_window, kMinSide, kMinSide);
    const SDL_Point most = largestDisplay();
    window->m_maxW = most.x;
    window->m_maxH = most.y;
    SDL_SetWindowMaximumSize(window->m_window, most.x, most.y);
    window->m_windowedW = w;
    window->m_windowedH = h;
    // Icon and fullscreen are in place before the window first shows.
    if (icon) window->setIcon(*icon);
    if (settings.fullscreen) window->setFullscreen(true);
    SDL_ShowWindow(window->m_window);
    return window;
}

Window::~Window() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Rect Window::getViewport() const {
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ww, &wh);
    const Size& frame = Director::getInstance().getFrameSize();
    float scale = std::min(ww / frame.width, wh / frame.height);
    float w = frame.width * scale, h = frame.height * scale;
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

Vec2 Window::windowToDesign(int x, int y, bool* inside) const {
    // Mouse coordinates are in window points; the viewport is in output pixels.
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(m_window, &winW, &winH);
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    float px = x * static_cast<float>(outW) / std::max(winW, 1);
    float py = y * static_cast<float>(outH) / std::max(winH, 1);
    Rect view = getViewport();
    Director& director = Director::getInstance();
    Size visible = director.getVisibleSize();
    float u = (px - view.origin.x) / view.size.width;
    float v = (py - view.origin.y) / view.size.height;
    if (inside) *inside = u >= 0 && u <= 1 && v >= 0 && v <= 1;
    return {u * visible.width, (1 - v) * visible.height};
}

void Window::handle(const SDL_Event& event) {
    Director& director = Director::getInstance();
    switch (event.type) {
        case SDL_QUIT:
            director.end();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                bool inside = false;
                Vec2 p = windowToDesign(event.button.x, event.button.y, &inside);
                if (inside) {
                    m_mouseDown = true;
                    director.dispatchTouch(TouchPhase::Began, p);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown)
                director.dispatchTouch(TouchPhase::Moved, windowToDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                director.dispatchTouch(TouchPhase::Ended, windowToDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                // A held key repeats; one press is one switch.
                if (!event.key.repeat) setFullscreen(!isFullscreen());
            } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE) {
                // Escape (or Backspace) is the back key; a held key's repeats are no new presses.
                if (!event.key.repeat) director.dispatchKeyBack();
            }
            break;
        }
        default:
            break;
    }
}

void Window::handleWindowEvent(const SDL_Event& event) {
    m_needsPresent = true;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A size beyond every display (set from outside, where no window
            // manager keeps to the maximum) is taken back at once.
            if (event.window.data1 > m_maxW || event.window.data2 > m_maxH) {
                SDL_SetWindowSize(m_window, std::min(event.window.data1, m_maxW),
                                  std::min(event.window.data2, m_maxH));
                break;
            }
            // Only the size outside fullscreen and maximising is remembered.
            if (!(SDL_GetWindowFlags(m_window) &
                  (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))) {
                m_windowedW = event.window.data1;
                m_windowedH = event.window.data2;
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The window's state now, not the event's: a hide and show that
            // both wait in the queue (SDL sends such a pair as the window
            // opens) leave the game running.
            setMinimised((SDL_GetWindowFlags(m_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0);
            break;
        default:
            break;
    }
}

void Window::setMinimised(bool minimised) {
    if (minimised == m_minimised) return;
    m_minimised = minimised;
    const auto frame = static_cast<unsigned long long>(Director::getInstance().getTotalFrames());
    if (minimised) {
        AudioEngine::getInstance()->pauseAll();
        logMessage("Window: minimised, game paused at frame %llu", frame);
    } else {
        AudioEngine::getInstance()->resumeAll();
        logMessage("Window: restored, game resumed at frame %llu", frame);
    }
}

void Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void Window::waitForEvents(int milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) {
        handle(event);
        pumpEvents();
    }
}

void Window::setIcon(const Image& icon) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, icon.getWidth(), icon.getHeight(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    // The desktop wants straight alpha; the image holds premultiplied pixels.
    for (int y = 0; y < icon.getHeight(); ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < icon.getWidth(); ++x) {
            const Color4B c = icon.colorAt(x, y);
            row[4 * x + 0] = c.r;
            row[4 * x + 1] = c.g;
            row[4 * x + 2] = c.b;
            row[4 * x + 3] = c.a;
        }
    }
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

bool Window::isFullscreen() const {
    return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::setFullscreen(bool fullscreen) {
    // Fullscreen on the desktop's own mode: no mode switch, the picture is
    // letterboxed on the whole screen as in any window size.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logMessage("Window: cannot switch fullscreen (%s)", SDL_GetError());
    m_needsPresent = true;
}

WindowSettings Window::getSettings() const {
    return {m_windowedW, m_windowedH, isFullscreen()};
}

void Window::present() {
    // The window's own events first: a size set from outside since the last
    // pump is taken back before a picture of that size is drawn.
    SDL_PumpEvents();
    SDL_Event windowEvent;
    while (SDL_PeepEvents(&windowEvent, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0)
        handle(windowEvent);
    Director& director = Director::getInstance();
    bool changed = director.composeFrame();
    const Image& frame = director.getCanvas().getFrame();
    if (!m_texture || m_textureW != frame.getWidth() || m_textureH != frame.getHeight()) {
        if (m_texture) SDL_DestroyTexture(m_texture);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      frame.getWidth(), frame.getHeight());
        m_textureW = frame.getWidth();
        m_textureH = frame.getHeight();
        changed = true;
    }
    if (!m_texture) return;
    if (changed) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) == 0) {
            const uint8_t* src = frame.getData();
            auto* dst = static_cast<uint8_t*>(pixels);
            size_t row = static_cast<size_t>(frame.getWidth()) * 4;
            if (pitch == frame.getStride()) {
                std::memcpy(dst, src, static_cast<size_t>(pitch) * frame.getHeight());
            } else {
                for (int y = 0; y < frame.getHeight(); ++y)
                    std::memcpy(dst + static_cast<size_t>(y) * pitch,
                                src + static_cast<size_t>(y) * frame.getStride(), row);
            }
            SDL_UnlockTexture(m_texture);
        }
        m_needsPresent = true;
    }
    // Until a size beyond every display has been taken back, nothing is shown:
    // a picture of that size would take gigabytes.
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    SDL_GetRendererOutputSize(m_renderer, &outputW, &outputH);
    const bool oversized = windowW > m_maxW || windowH > m_maxH || outputW > m_maxW * kMaxPixelsPerPoint ||
                           outputH > m_maxH * kMaxPixelsPerPoint;
    if (!m_needsPresent || oversized) {
        SDL_Delay(15);  // nothing new to show; vsync would not pace us
        return;
    }
    Rect view = getViewport();
    SDL_Rect dst{static_cast<int>(view.origin.x), static_cast<int>(view.origin.y),
                 static_cast<int>(view.size.width), static_cast<int>(view.size.height)};
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &dst);
    SDL_RenderPresent(m_renderer);
    m_needsPresent = false;
}

}  // namespace engine
