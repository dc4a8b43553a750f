// SPDX-License-Identifier: MIT
#include "engine/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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
/// How deep a strip of the picture's edge the bands beside it continue.
constexpr int kBandEdge = 16;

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
    // The window's own pixels, written by the game and shown a rectangle at a
    // time (on X11 shared memory images). A surface emulated through a
    // texture would redraw the whole window for every rectangle.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window->m_window)) {
        logMessage("Window: cannot draw into the window (%s)", SDL_GetError());
        return nullptr;
    }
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
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

/// The picture's rectangle in a window of `outW` x `outH` pixels: the frame
/// scaled to fit, centred, in whole pixels.
SDL_Rect letterbox(int outW, int outH, const Size& frame) {
    const double scale = std::min(outW / frame.width, outH / frame.height);
    const int w = std::clamp(static_cast<int>(std::lround(frame.width * scale)), 1, std::max(outW, 1));
    const int h = std::clamp(static_cast<int>(std::lround(frame.height * scale)), 1, std::max(outH, 1));
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

}  // namespace

void Window::outputSize(int* w, int* h) const {
    SDL_GetWindowSizeInPixels(m_window, w, h);
}

Rect Window::getViewport() const {
    int ww = 0, wh = 0;
    outputSize(&ww, &wh);
    const SDL_Rect view = letterbox(ww, wh, Director::getInstance().getFrameSize());
    return {static_cast<float>(view.x), static_cast<float>(view.y), static_cast<float>(view.w),
            static_cast<float>(view.h)};
}

Vec2 Window::windowToDesign(int x, int y, bool* inside) const {
    // Mouse coordinates are in window points; the viewport is in output pixels.
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(m_window, &winW, &winH);
    outputSize(&outW, &outH);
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
    // A resize, an expose or a return from fullscreen may have lost what
    // the window showed.
    m_redrawAll = true;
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
    // Several events can report the same state in a row; only a real change may pause or resume
    // the audio and write a log line.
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
    // SDL has already taken this event off the queue, so it is handled here before pumpEvents()
    // empties the rest. After a timeout there is nothing to handle.
    if (SDL_WaitEventTimeout(&event, milliseconds)) {
        handle(event);
        pumpEvents();
    }
}

void Window::setIcon(const Image& icon) {
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the order written
    // below.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, icon.getWidth(), icon.getHeight(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    // The desktop wants straight alpha; the image holds premultiplied pixels.
    for (int y = 0; y < icon.getHeight(); ++y) {
        // Rows lie `pitch` bytes apart, which may be more than 4 * width.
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
    // SDL_SetWindowIcon() keeps its own copy of the pixels, so the surface can go at once.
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
    m_redrawAll = true;
}

WindowSettings Window::getSettings() const {
    // While fullscreen or maximised this gives the last size from before, so the next run can
    // return to it.
    return {m_windowedW, m_windowedH, isFullscreen()};
}

bool Window::present() {
    // The window's own events first: a size set from outside since the last
    // pump is taken back before a picture of that size is drawn.
    SDL_PumpEvents();
    SDL_Event windowEvent;
    while (SDL_PeepEvents(&windowEvent, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0)
        handle(windowEvent);
    m_lastPresentArea = 0;
    m_lastPresentRects = 0;
    // Until a size beyond every display has been taken back, nothing is shown:
    // a picture of that size would take gigabytes.
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    outputSize(&outputW, &outputH);
    if (windowW > m_maxW || windowH > m_maxH || outputW > m_maxW * kMaxPixelsPerPoint ||
        outputH > m_maxH * kMaxPixelsPerPoint)
        return false;

    SDL_Surface* surface = SDL_GetWindowSurface(m_window);  // a new one after a resize
    if (!surface) return false;
    Director& director = Director::getInstance();
    Canvas& canvas = director.getCanvas();
    canvas.setTracksChanges(true);
    // The frame is composed at the picture's own size in the window (sharp
    // on any screen), up to the largest scale allowed; beyond it the frame
    // is scaled up here.
    const Size& design = director.getFrameSize();
    const SDL_Rect pictured = letterbox(surface->w, surface->h, design);
    const double limit = std::min({1.0, static_cast<double>(design.width) * m_maxPixelScale / pictured.w,
                                   static_cast<double>(design.height) * m_maxPixelScale / pictured.h});
    canvas.setPixelSize(std::max(1, static_cast<int>(std::lround(pictured.w * limit))),
                        std::max(1, static_cast<int>(std::lround(pictured.h * limit))));
    const uint64_t composedBefore = canvas.getComposeCount();
    const bool changed = director.composeFrame();
    // Another composition since the window's last (a screenshot) means the
    // changed boxes no longer tell what the window lacks.
    const bool missed = composedBefore != m_presentedCompose;
    if (!changed && !missed && !m_redrawAll) return false;
    m_presentedCompose = canvas.getComposeCount();

    const Image& frame = canvas.getFrame();
    const SDL_Rect view =
        letterbox(surface->w, surface->h,
                  {static_cast<float>(frame.getWidth()), static_cast<float>(frame.getHeight())});
    const bool whole = m_redrawAll || missed || view.x != m_viewX || view.y != m_viewY || view.w != m_viewW ||
                       view.h != m_viewH || frame.getWidth() != m_frameW || frame.getHeight() != m_frameH;
    if (view.w != m_viewW || view.h != m_viewH || frame.getWidth() != m_frameW ||
        frame.getHeight() != m_frameH) {
        // Which frame pixels each picture column and row reads: pixel centres
        // mapped through the scale, clamped to the frame's edge.
        auto table = [](int out, int in, std::vector<int>& first, std::vector<uint16_t>& weight) {
            first.resize(static_cast<size_t>(out));
            weight.resize(static_cast<size_t>(out));
            for (int i = 0; i < out; ++i) {
                double at = (i + 0.5) * in / out - 0.5;
                at = std::clamp(at, 0.0, static_cast<double>(in - 1));
                int index = std::min(static_cast<int>(at), std::max(in - 2, 0));
                int w = static_cast<int>(std::lround((at - index) * 256));
                if (in == 1) w = 0;
                first[static_cast<size_t>(i)] = index;
                weight[static_cast<size_t>(i)] = static_cast<uint16_t>(w);
            }
        };
        table(view.w, frame.getWidth(), m_srcX, m_weightX);
        table(view.h, frame.getHeight(), m_srcY, m_weightY);
    }
    m_viewX = view.x;
    m_viewY = view.y;
    m_viewW = view.w;
    m_viewH = view.h;
    m_frameW = frame.getWidth();
    m_frameH = frame.getHeight();
    m_rects.clear();

    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (whole) {
        // The bands beside the picture, then all of it.
        paintBands(frame, surface, true);
        writeBox(frame, surface, 0, 0, frame.getWidth(), frame.getHeight());
        m_rects.assign({0, 0, surface->w, surface->h});
    } else {
        // The bands continue the picture's edges: they follow a change there.
        bool edge = false;
        for (const PixelBox& box : canvas.getChangedBoxes())
            edge = edge || (view.x > 0 && (box.x0 < kBandEdge || box.x1 > frame.getWidth() - kBandEdge)) ||
                   (view.y > 0 && (box.y0 < kBandEdge || box.y1 > frame.getHeight() - kBandEdge));
        // At most twice a second: a calm picture, and sparkles at the edge
        // do not rewrite the bands every frame.
        if (edge) m_bandsStale = true;
        if (m_bandsStale && ++m_presentsSinceBands >= 30) paintBands(frame, surface, false);
        // The changed boxes on a grid of tiles: a few rectangles however many
        // particles moved, each written once.
        constexpr int kTile = 32;
        const int columns = (frame.getWidth() + kTile - 1) / kTile;
        const int rows = (frame.getHeight() + kTile - 1) / kTile;
        std::vector<uint8_t> dirty(static_cast<size_t>(columns) * rows, 0);
        for (const PixelBox& box : canvas.getChangedBoxes())
            for (int ty = box.y0 / kTile; ty <= (box.y1 - 1) / kTile; ++ty)
                std::memset(
                    &dirty[static_cast<size_t>(ty) * static_cast<size_t>(columns) +
                           static_cast<size_t>(box.x0 / kTile)],
                    1, static_cast<size_t>((box.x1 - 1) / kTile) - static_cast<size_t>(box.x0 / kTile) + 1);
        // Runs of dirty tiles in a row of tiles, grown downwards while the
        // rows below have the same run.
        for (int ty = 0; ty < rows; ++ty)
            for (int tx = 0; tx < columns;) {
                if (!dirty[static_cast<size_t>(ty) * columns + tx]) {
                    ++tx;
                    continue;
                }
                int end = tx;
                while (end < columns && dirty[static_cast<size_t>(ty) * columns + end]) ++end;
                int below = ty + 1;
                auto sameRun = [&](int r) {
                    for (int x = tx; x < end; ++x)
                        if (!dirty[static_cast<size_t>(r) * columns + x]) return false;
                    return (tx == 0 || !dirty[static_cast<size_t>(r) * columns + tx - 1]) &&
                           (end == columns || !dirty[static_cast<size_t>(r) * columns + end]);
                };
                while (below < rows && sameRun(below)) ++below;
                for (int r = ty; r < below; ++r)
                    std::memset(&dirty[static_cast<size_t>(r) * columns + tx], 0,
                                static_cast<size_t>(end - tx));
                writeBox(frame, surface, tx * kTile, ty * kTile, std::min(end * kTile, frame.getWidth()),
                         std::min(below * kTile, frame.getHeight()));
                tx = end;
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    m_redrawAll = false;
    if (m_rects.empty()) return false;  // composed, and came out the same
    m_lastPresentRects = static_cast<int>(m_rects.size() / 4);
    for (size_t i = 0; i < m_rects.size(); i += 4)
        m_lastPresentArea += int64_t(m_rects[i + 2]) * m_rects[i + 3];
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int));
    SDL_UpdateWindowSurfaceRects(m_window, reinterpret_cast<const SDL_Rect*>(m_rects.data()),
                                 m_lastPresentRects);
    return true;
}

void Window::paintBands(const Image& frame, SDL_Surface* surface, bool all) {
    m_bandsStale = false;
    m_presentsSinceBands = 0;
    if (m_viewX <= 0 && m_viewY <= 0) return;
    // Along the side the bands lie on, the colour of the picture's edge
    // strip at each row (column), blurred over a long stretch and dimmed:
    // a calm continuation of the scene's background, no copy of its detail.
    const bool sideways = m_viewX > 0;  // bands left and right
    const int length = sideways ? m_viewH : m_viewW;
    const int frameLength = sideways ? frame.getHeight() : frame.getWidth();
    const int across = sideways ? frame.getWidth() : frame.getHeight();
    const int strip = std::min(kBandEdge, across);
    auto edgeColours = [&](bool far) {
        // Sums of the strip's pixels for each frame row (column).
        std::vector<uint32_t> sums(static_cast<size_t>(frameLength) * 3, 0);
        for (int i = 0; i < frameLength; ++i)
            for (int j = 0; j < strip; ++j) {
                const int k = far ? across - 1 - j : j;
                const uint32_t p = sideways ? frame.pixelAt(k, i) : frame.pixelAt(i, k);
                sums[3 * i] += (p >> 16) & 255;
                sums[3 * i + 1] += (p >> 8) & 255;
                sums[3 * i + 2] += p & 255;
            }
        // A box blur along the side, then the band's own length.
        const int radius = std::max(1, frameLength / 12);
        std::vector<uint32_t> colours(static_cast<size_t>(length));
        std::vector<uint64_t> prefix(static_cast<size_t>(frameLength + 1) * 3, 0);
        for (int i = 0; i < frameLength; ++i)
            for (int c = 0; c < 3; ++c) prefix[3 * (i + 1) + c] = prefix[3 * i + c] + sums[3 * i + c];
        for (int i = 0; i < length; ++i) {
            const int at = std::clamp(static_cast<int>(static_cast<int64_t>(i) * frameLength / length), 0,
                                      frameLength - 1);
            const int lo = std::max(0, at - radius), hi = std::min(frameLength, at + radius + 1);
            const uint64_t count = static_cast<uint64_t>(hi - lo) * strip;
            uint32_t colour = 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                const uint64_t mean = (prefix[3 * hi + c] - prefix[3 * lo + c]) / count;
                colour |= static_cast<uint32_t>(mean * 3 / 4) << (16 - 8 * c);  // dimmed
            }
            colours[static_cast<size_t>(i)] = colour;
        }
        return colours;
    };
    const std::vector<uint32_t> nearColours = edgeColours(false), farColours = edgeColours(true);
    const Uint32 format = surface->format->format;
    const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    auto put = [&](int x, int y, uint32_t colour) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        if (direct) {
            reinterpret_cast<uint32_t*>(row)[x] = colour;
        } else {
            const Uint32 mapped =
                SDL_MapRGB(surface->format, (colour >> 16) & 255, (colour >> 8) & 255, colour & 255);
            std::memcpy(row + static_cast<size_t>(x) * surface->format->BytesPerPixel, &mapped,
                        surface->format->BytesPerPixel);
        }
    };
    // Only the rows (columns) whose colours changed are written again.
    if (all || m_bandNear.size() != nearColours.size()) {
        m_bandNear.assign(nearColours.size(), 0);
        m_bandFar.assign(farColours.size(), 0);
    }
    const int depthNear = sideways ? m_viewX : m_viewY;
    const int depthFar = sideways ? surface->w - m_viewX - m_viewW : surface->h - m_viewY - m_viewH;
    const int total = sideways ? surface->h : surface->w;
    const int start = sideways ? m_viewY : m_viewX;
    int runFrom = -1;
    auto flush = [&](int end) {
        if (runFrom < 0) return;
        if (sideways) {
            m_rects.insert(m_rects.end(), {0, runFrom, depthNear, end - runFrom});
            m_rects.insert(m_rects.end(), {m_viewX + m_viewW, runFrom, depthFar, end - runFrom});
        } else {
            m_rects.insert(m_rects.end(), {runFrom, 0, end - runFrom, depthNear});
            m_rects.insert(m_rects.end(), {runFrom, m_viewY + m_viewH, end - runFrom, depthFar});
        }
        runFrom = -1;
    };
    for (int t = 0; t < total; ++t) {
        // Past the picture's ends the bands keep its first and last colours.
        const size_t i = static_cast<size_t>(std::clamp(t - start, 0, length - 1));
        const bool same = !all && m_bandNear[i] == nearColours[i] && m_bandFar[i] == farColours[i] &&
                          t > start && t < start + length - 1;
        if (same) {
            flush(t);
            continue;
        }
        if (runFrom < 0) runFrom = t;
        for (int d = 0; d < depthNear; ++d) sideways ? put(d, t, nearColours[i]) : put(t, d, nearColours[i]);
        for (int d = 0; d < depthFar; ++d) {
            if (sideways)
                put(m_viewX + m_viewW + d, t, farColours[i]);
            else
                put(t, m_viewY + m_viewH + d, farColours[i]);
        }
    }
    flush(total);
    m_bandNear = nearColours;
    m_bandFar = farColours;
}

void Window::writeBox(const Image& frame, SDL_Surface* surface, int x0, int y0, int x1, int y1) {
    // The picture's pixels that read any frame pixel of the box: a pixel
    // reads the two frame pixels around its centre's place in the frame.
    const double sx = static_cast<double>(m_viewW) / frame.getWidth();
    const double sy = static_cast<double>(m_viewH) / frame.getHeight();
    const int px0 = std::max(0, static_cast<int>(std::floor((x0 - 1) * sx)) - 1);
    const int py0 = std::max(0, static_cast<int>(std::floor((y0 - 1) * sy)) - 1);
    const int px1 = std::min(m_viewW, static_cast<int>(std::ceil((x1 + 1) * sx)) + 1);
    const int py1 = std::min(m_viewH, static_cast<int>(std::ceil((y1 + 1) * sy)) + 1);
    if (px1 <= px0 || py1 <= py0) return;
    const int w = px1 - px0, h = py1 - py0;
    // Frame pixels are cairo's native-endian 0xAARRGGBB; a surface of that
    // layout is written straight, any other through a conversion.
    const Uint32 format = surface->format->format;
    const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    uint8_t* out = nullptr;
    int outPitch = 0;
    if (direct) {
        outPitch = surface->pitch;
        out = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(m_viewY + py0) * outPitch +
              static_cast<size_t>(m_viewX + px0) * 4;
    } else {
        m_convert.resize(static_cast<size_t>(w) * h);
        out = reinterpret_cast<uint8_t*>(m_convert.data());
        outPitch = w * 4;
    }
    const uint8_t* in = frame.getData();
    const size_t inStride = static_cast<size_t>(frame.getStride());
    if (m_viewW == frame.getWidth() && m_viewH == frame.getHeight()) {
        for (int y = py0; y < py1; ++y)
            std::memcpy(out + static_cast<size_t>(y - py0) * outPitch,
                        in + y * inStride + static_cast<size_t>(px0) * 4, static_cast<size_t>(w) * 4);
    } else {
        for (int y = py0; y < py1; ++y) {
            const auto* top =
                reinterpret_cast<const uint32_t*>(in + m_srcY[static_cast<size_t>(y)] * inStride);
            const auto* bottom = frame.getHeight() > 1 ? top + inStride / 4 : top;
            const uint32_t wy = m_weightY[static_cast<size_t>(y)];
            auto* row = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y - py0) * outPitch);
            for (int x = px0; x < px1; ++x) {
                const int sxi = m_srcX[static_cast<size_t>(x)];
                const uint32_t wx = m_weightX[static_cast<size_t>(x)];
                const int next = frame.getWidth() > 1 ? 1 : 0;
                // Two channels at a time in the 0x00ff00ff lanes, 8-bit weights.
                auto mix = [](uint32_t a, uint32_t b, uint32_t t) {
                    const uint32_t rb = ((a & 0xff00ffu) * (256 - t) + (b & 0xff00ffu) * t) >> 8;
                    const uint32_t ag =
                        (((a >> 8) & 0xff00ffu) * (256 - t) + ((b >> 8) & 0xff00ffu) * t) >> 8;
                    return (rb & 0xff00ffu) | ((ag & 0xff00ffu) << 8);
                };
                const uint32_t upper = mix(top[sxi], top[sxi + next], wx);
                const uint32_t lower = mix(bottom[sxi], bottom[sxi + next], wx);
                row[x - px0] = mix(upper, lower, wy);
            }
        }
    }
    if (!direct) {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, m_convert.data(), w * 4, format,
                          static_cast<uint8_t*>(surface->pixels) +
                              static_cast<size_t>(m_viewY + py0) * surface->pitch +
                              static_cast<size_t>(m_viewX + px0) * surface->format->BytesPerPixel,
                          surface->pitch);
    }
    m_rects.insert(m_rects.end(), {m_viewX + px0, m_viewY + py0, w, h});
}

}  // namespace engine
