// The frame: the running scene composed into an image of the frame size in
// pixels (design units scaled by the director's pixel scale, y flipped).
// Composition is skipped when nothing drawn has changed since the last one.
#pragma once

#include <cstdint>

#include "engine/Image.h"

namespace engine {

class Canvas {
public:
    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Composes the running scene when anything changed (or the frame size
    /// did); true when new pixels were made.
    bool compose();
    /// Composes unconditionally.
    void forceCompose();
    /// The last composed frame (opaque; black where nothing is drawn).
    const Image& getFrame() const { return *m_frame; }
    /// Number of compositions made (tests and benchmarks).
    uint64_t getComposeCount() const { return m_composeCount; }

    /// Called by drawing code that has just replaced every pixel of `cr`'s
    /// target inside the box (x, y, w, h) (target pixels) with opaque ones.
    /// When that covers the whole frame being composed, the next frame skips
    /// clearing to black first (it composes again on a cleared frame if the
    /// cover did not come after all).
    static void noteOpaqueCover(cairo_t* cr, int x, int y, int w, int h);

    /// True while `cr` draws the frame being composed (not a render texture).
    static bool isComposingFrame(cairo_t* cr);
    /// Called while composing by a node drawn in motion with rounded copies:
    /// the next frame is composed even when nothing changes, so that the
    /// node at rest is drawn exactly.
    static void composeAgainNextFrame();

private:
    void ensureSize();
    bool m_again = false;
    ImagePtr m_frame;
    cairo_t* m_cr = nullptr;
    uint64_t m_revision = 0;
    uint64_t m_composeCount = 0;
    bool m_covered = false;
    bool m_lastCovered = false;
    static Canvas* s_composing;
};

}  // namespace engine
