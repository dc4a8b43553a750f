// SPDX-License-Identifier: MIT
// The frame: the running scene composed into an image of the frame size in
// pixels (design units scaled by the director's pixel scale, y flipped).
// Composition is skipped when nothing drawn has changed since the last one.
//
// What lies below the lowest node that changes is composed once into a
// backdrop and reused: a frame in which only the top of the scene changes
// (particles over a still room) is one copy of the backdrop and the drawing
// of the nodes above it. Every node draw of a composition is recorded with
// the node, the newest draw stamp along its ancestors and the inputs it reads
// (Node::getDrawStamp, Node::getDrawInputs); the backdrop is reused only when
// the draws it holds come again, the same and in the same order: a change
// to any of those nodes or their ancestors, a node added, removed or moved
// in the drawing order among them, or the pixels of an image they show, and
// the frame is composed in full again. When the nodes above the backdrop can
// tell where they draw (particles), a frame restores only their last boxes
// from the backdrop instead of copying all of it; particles drawn first over
// the backdrop restore their own boxes as they draw, one write a pixel. A markVisualChange() (no node named),
// a new frame size or a running fade between scenes compose in full too.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"

namespace engine {

class Canvas {
public:
    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Composes at `width` x `height` pixels instead of the director's frame
    /// size (a window's own resolution); 0 x 0 returns to the frame size.
    /// The picture is the frame's, scaled to fit and centred.
    void setPixelSize(int width, int height);
    /// Composes the running scene when anything changed (or the frame size
    /// did); true when new pixels were made.
    bool compose();
    /// Composes unconditionally (from the backdrop when it still holds).
    void forceCompose();
    /// Composes unconditionally and in full, dropping the backdrop.
    void composeFromScratch();
    /// The last composed frame (opaque; black where nothing is drawn).
    const Image& getFrame() const { return *m_frame; }
    /// Number of compositions made (tests and benchmarks).
    uint64_t getComposeCount() const { return m_composeCount; }
    /// How many node draws the backdrop stood in for in the last composition
    /// (0: it was composed in full).
    size_t getBackdropDraws() const { return m_lastBackdropDraws; }
    /// Where the last composition may have changed pixels of the one before
    /// it (frame pixels, inside the frame, not empty; they may overlap):
    /// over an unchanged backdrop the boxes its nodes above drew in, in this
    /// frame and in the last; else the tiles that differ from the last
    /// frame. Outside them the two frames are equal; empty when the frame
    /// came out the same.
    /// Only while tracking (a window shows the frame: headless runs need not
    /// pay for it) are they more than the whole frame.
    const std::vector<PixelBox>& getChangedBoxes() const { return m_changed; }
    /// Keeps a copy of the last frame to tell the changed boxes by.
    void setTracksChanges(bool tracks);

    /// Called by drawing code that has just replaced every pixel of `cr`'s
    /// target inside the box (x, y, w, h) (target pixels) with opaque ones.
    /// When that covers the whole frame being composed, the next frame skips
    /// clearing to black first (it composes again on a cleared frame if the
    /// cover did not come after all).
    static void noteOpaqueCover(cairo_t* cr, int x, int y, int w, int h);

    /// True while `cr` draws the frame being composed (not a render texture).
    static bool isComposingFrame(cairo_t* cr);
    /// Frame pixels per design unit while `cr` draws the frame being
    /// composed; 0 for any other target.
    static float composingScale(cairo_t* cr);
    /// Called while composing by a node drawn in motion (nearest pixels, a stepped tint):
    /// the node is drawn again in the next frame even when nothing changes,
    /// so that at rest it is drawn exactly.
    static void composeAgainNextFrame();

    /// Called by Node::visit before `node` draws into `cr`: false when the
    /// drawing is not needed (the backdrop holds it).
    static bool beginDraw(cairo_t* cr, Node& node, const AffineTransform& nodeToPixel) {
        if (!s_composing || cr != s_composing->m_cr) return true;
        return s_composing->noteDraw(node, nodeToPixel);
    }

private:
    struct DrawRecord {
        const Node* node;
        uint64_t stamp;
        Node::DrawInputs inputs;
        bool operator==(const DrawRecord&) const = default;
    };
    enum class Mode {
        Draw,   // every draw is made
        Reuse,  // draws before the backdrop's end are checked, not made
        Stale,  // the backdrop no longer holds: nothing more is drawn
        Dry,    // as Reuse, but nothing is drawn above the backdrop either
    };

    void ensureSize();
    void composeFull();
    bool composeOverBackdrop();
    void walk();
    bool noteDraw(Node& node, const AffineTransform& nodeToPixel);
    void takeBackdrop();
    /// How the frame is restored from the backdrop: at once; waiting for the
    /// sprites drawn over it (pixelblit::deferOnto); or by the particles
    /// drawn over it, which restore what they do not write whole in one pass
    /// (pixelblit::beginBackdropPass).
    enum class Restore { Now, Deferred, Pass };
    void copyBackdropIn(Restore how = Restore::Now);
    /// Restores the frame from the backdrop if that still waits.
    void restoreIfPending(Restore how = Restore::Now);
    /// How a node draws: pictures only (sprites, render textures), particles,
    /// nothing at all (a kind seen drawing nothing before), or otherwise.
    enum class DrawKind { Images, Particles, Nothing, Other };
    static DrawKind kindOf(const Node& node);
    /// Notes whether the node drawn last drew nothing.
    void learnFromLastDraw();
    void dropBackdrop();
    /// After a dry walk: the boxes outside which this frame equals the last
    /// (those of the draws above the backdrop that changed, now and before),
    /// as a few boxes into m_dirty; false when the frame is made in full.
    bool findDirty();
    void noteChangedBoxes();
    void finish();

    ImagePtr m_frame;
    cairo_t* m_cr = nullptr;
    float m_scale = 1;  // frame pixels per design unit
    int m_pixelW = 0, m_pixelH = 0;
    bool m_tracksChanges = false;
    uint64_t m_revision = 0;
    uint64_t m_composeCount = 0;
    bool m_covered = false;
    bool m_lastCovered = false;

    // The draws of the last composition and of the one under way.
    std::vector<DrawRecord> m_last, m_draws;
    size_t m_firstChange = 0;  // the first draw that differs from the last composition
    Mode m_mode = Mode::Draw;
    bool m_cleared = false;         // the frame under way was cleared to black first
    Node* m_drawing = nullptr;      // the node drawing now
    bool m_deferAllowed = false;    // sprites above the backdrop draw top down
    bool m_restorePending = false;  // above the backdrop, and nothing drew yet
    std::vector<std::weak_ptr<Node>> m_again;
    bool m_againUnowned = false;

    // The backdrop: the frame as it stood before draw m_backdropDraws.
    std::vector<uint8_t> m_backdrop;
    std::vector<DrawRecord> m_backdropRecords;
    size_t m_backdropDraws = 0;  // 0: no backdrop
    uint64_t m_backdropStamp = 0;
    int m_framesAbove = 0;  // frames in a row whose lowest change lay above the backdrop
    // Where the draws above the backdrop changed pixels, in the composition
    // under way and in the last one: when the last frame is the backdrop and
    // those draws only, the next starts by restoring just their boxes.
    std::vector<PixelBox> m_boxes, m_lastBoxes;
    std::vector<size_t> m_boxOwner, m_lastBoxOwner;  // the draw each box belongs to
    // Where the frame under way can differ from the last: drawing above the
    // backdrop is clipped to these boxes (m_clipped) and only they are restored.
    std::vector<PixelBox> m_dirty;
    bool m_clipped = false;
    int m_framesBeforeDryWalk = 0;
    bool m_boxesKnown = false;
    bool m_lastBoxesValid = false;
    size_t m_lastBackdropDraws = 0;
    bool m_raised = false;  // the backdrop was taken again during the composition
    std::vector<PixelBox> m_changed;
    std::vector<uint8_t> m_shown;  // the frame as the last composition left it

    static Canvas* s_composing;
};

}  // namespace engine
