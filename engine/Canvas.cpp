// SPDX-License-Identifier: MIT
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>

#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/PixelBlit.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

// Frames in a row whose lowest change lies above the backdrop before the
// backdrop is taken again higher up (a change that came once stays below).
constexpr int kFramesBeforeRaising = 2;

// Frames composed without looking for what changed after it was found to
// cover most of the frame.
constexpr int kFramesBetweenDryWalks = 30;

// Copies the pixels of `boxes` (inside the frame, not empty) from `from` to
// `to`, each pixel once however the boxes overlap: row by row, the union of
// the boxes crossing a row as a few spans.
void copyBoxes(uint8_t* to, const uint8_t* from, size_t stride, std::vector<PixelBox>& boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const PixelBox& a, const PixelBox& b) { return a.y0 < b.y0; });
    std::vector<PixelBox> crossing;
    std::vector<std::pair<int, int>> spans;
    size_t next = 0;
    int y = boxes.empty() ? 0 : boxes.front().y0;
    while (next < boxes.size() || !crossing.empty()) {
        if (crossing.empty()) y = std::max(y, boxes[next].y0);
        while (next < boxes.size() && boxes[next].y0 <= y) crossing.push_back(boxes[next++]);
        // Rows y to `until` are crossed by the same boxes.
        int until = next < boxes.size() ? boxes[next].y0 : std::numeric_limits<int>::max();
        for (const PixelBox& box : crossing) until = std::min(until, box.y1);
        std::sort(crossing.begin(), crossing.end(),
                  [](const PixelBox& a, const PixelBox& b) { return a.x0 < b.x0; });
        spans.clear();
        for (const PixelBox& box : crossing) {
            if (!spans.empty() && box.x0 <= spans.back().second)
                spans.back().second = std::max(spans.back().second, box.x1);
            else
                spans.emplace_back(box.x0, box.x1);
        }
        for (; y < until; ++y)
            for (const auto& [x0, x1] : spans) {
                const size_t at = y * stride + static_cast<size_t>(x0) * 4;
                std::memcpy(to + at, from + at, static_cast<size_t>(x1 - x0) * 4);
            }
        crossing.erase(
            std::remove_if(crossing.begin(), crossing.end(), [y](const PixelBox& b) { return b.y1 <= y; }),
            crossing.end());
    }
}

}  // namespace

Canvas* Canvas::s_composing = nullptr;

Canvas::Canvas() = default;

void Canvas::noteOpaqueCover(cairo_t* cr, int x, int y, int w, int h) {
    Canvas* canvas = s_composing;
    if (!canvas || cr != canvas->m_cr) return;
    if (x > 0 || y > 0 || x + w < canvas->m_frame->getWidth() || y + h < canvas->m_frame->getHeight()) return;
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);  // in user space: callers draw with an identity matrix
    if (x1 > 0 || y1 > 0 || x2 < canvas->m_frame->getWidth() || y2 < canvas->m_frame->getHeight()) return;
    canvas->m_covered = true;
}

bool Canvas::isComposingFrame(cairo_t* cr) {
    return s_composing && cr == s_composing->m_cr;
}

float Canvas::composingScale(cairo_t* cr) {
    return isComposingFrame(cr) ? s_composing->m_scale : 0.0f;
}

void Canvas::composeAgainNextFrame() {
    Canvas* canvas = s_composing;
    if (!canvas) return;
    std::weak_ptr<Node> node =
        canvas->m_drawing ? canvas->m_drawing->weak_from_this() : std::weak_ptr<Node>();
    if (node.expired())
        canvas->m_againUnowned = true;
    else
        canvas->m_again.push_back(std::move(node));
}

Canvas::~Canvas() {
    if (m_cr) cairo_destroy(m_cr);
}

void Canvas::setTracksChanges(bool tracks) {
    m_tracksChanges = tracks;
    if (tracks) return;
    m_shown.clear();
    m_shown.shrink_to_fit();
}

void Canvas::setPixelSize(int width, int height) {
    m_pixelW = std::max(0, width);
    m_pixelH = std::max(0, height);
}

void Canvas::ensureSize() {
    const Size& frame = Director::getInstance().getFrameSize();
    int w = std::max(1, static_cast<int>(std::lround(frame.width)));
    int h = std::max(1, static_cast<int>(std::lround(frame.height)));
    if (m_pixelW > 0 && m_pixelH > 0) {
        w = m_pixelW;
        h = m_pixelH;
    }
    if (m_frame && m_frame->getWidth() == w && m_frame->getHeight() == h) return;
    if (m_cr) cairo_destroy(m_cr);
    m_frame = Image::create(w, h);
    m_cr = cairo_create(m_frame->getSurface());
    m_revision = 0;
    m_lastCovered = false;
    m_last.clear();
    dropBackdrop();
    m_backdrop.clear();
    m_backdrop.shrink_to_fit();
    m_shown.clear();
    m_shown.shrink_to_fit();
}

bool Canvas::compose() {
    ensureSize();
    if (m_revision == Node::visualRevision()) return false;
    forceCompose();
    return true;
}

void Canvas::forceCompose() {
    ensureSize();
    const bool usable = m_backdropDraws > 0 && Node::wholeFrameStamp() == m_backdropStamp &&
                        !Director::getInstance().isInTransition();
    if (!usable || !composeOverBackdrop()) composeFull();
    finish();
}

void Canvas::composeFromScratch() {
    ensureSize();
    composeFull();
    finish();
}

void Canvas::walk() {
    Image::beginFrame();
    m_raised = false;
    m_draws.clear();
    m_boxes.clear();
    m_boxOwner.clear();
    m_boxesKnown = true;
    m_firstChange = kNone;
    m_covered = false;
    m_drawing = nullptr;
    m_again.clear();
    m_againUnowned = false;
    m_deferAllowed = false;
    m_restorePending = false;
    Node::s_drewNothing = false;
    s_composing = this;
    // The scale drawScene maps the visible design area with.
    const Size visible = Director::getInstance().getVisibleSize();
    m_scale = visible.width > 0 && visible.height > 0
                  ? std::min(m_frame->getWidth() / visible.width, m_frame->getHeight() / visible.height)
                  : 1.0f;
    if (m_clipped) {
        cairo_save(m_cr);
        cairo_identity_matrix(m_cr);
        cairo_new_path(m_cr);
        for (const PixelBox& b : m_dirty) cairo_rectangle(m_cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        cairo_clip(m_cr);
        // Drawings take a clip of a few boxes the quick way: else their box around.
        cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(m_cr);
        const bool few = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles <= 8;
        cairo_rectangle_list_destroy(list);
        if (!few) {
            PixelBox all = m_dirty.front();
            for (const PixelBox& b : m_dirty)
                all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
                       std::max(all.y1, b.y1)};
            m_dirty.assign(1, all);
            cairo_reset_clip(m_cr);
            cairo_new_path(m_cr);
            cairo_rectangle(m_cr, all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0);
            cairo_clip(m_cr);
        }
    }
    Director::getInstance().drawScene(m_cr, m_frame->getWidth(), m_frame->getHeight());
    learnFromLastDraw();
    restoreIfPending();  // nothing above the backdrop drew
    pixelblit::endBackdropPass();
    pixelblit::flushDeferred();
    if (m_clipped) cairo_restore(m_cr);
    m_deferAllowed = false;
    s_composing = nullptr;
    m_drawing = nullptr;
}

bool Canvas::composeOverBackdrop() {
    m_cleared = false;
    m_clipped = false;
    // A walk that draws nothing tells which draws above the backdrop
    // changed: only where they draw, now and before, can the frame change.
    if (m_framesBeforeDryWalk > 0) --m_framesBeforeDryWalk;
    if (m_lastBoxesValid && m_framesBeforeDryWalk == 0) {
        m_mode = Mode::Dry;
        walk();
        if (m_mode == Mode::Stale) return false;
        const bool dirty = findDirty();
        // Where what changes covers most of the frame, as sparks all over it
        // do, the walk is not made again for a while.
        if (!dirty) m_framesBeforeDryWalk = kFramesBetweenDryWalks;
        if (dirty) {
            if (m_dirty.empty()) {  // nothing drawn changed: the frame stays
                m_mode = Mode::Draw;
                m_lastBackdropDraws = m_backdropDraws;
                return true;
            }
            m_clipped = true;
        }
    }
    m_mode = Mode::Reuse;
    walk();
    m_clipped = false;
    // The scene ends where the backdrop does: the backdrop is the frame.
    if (m_mode == Mode::Reuse && m_draws.size() == m_backdropDraws) copyBackdropIn();
    if (m_mode != Mode::Draw) return false;  // stale: nothing was drawn yet
    m_lastBackdropDraws = m_backdropDraws;
    if (m_firstChange > m_backdropDraws)
        ++m_framesAbove;
    else
        m_framesAbove = 0;
    return true;
}

void Canvas::composeFull() {
    dropBackdrop();
    // A frame whose previous composition was covered by an opaque picture
    // (a full-screen background) is not cleared first.
    bool clear = !m_lastCovered;
    for (;;) {
        if (clear) {
            cairo_identity_matrix(m_cr);
            cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgb(m_cr, 0, 0, 0);
            cairo_paint(m_cr);
            cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
        }
        m_mode = Mode::Draw;
        m_cleared = clear;
        walk();
        if (clear || m_covered) break;
        dropBackdrop();
        clear = true;  // the cover is gone: compose again on a cleared frame
    }
    m_lastCovered = m_covered;
    m_lastBackdropDraws = 0;
}

namespace {

// Kinds of node whose draw() is the base one, which draws nothing: learnt
// as they are drawn.
std::unordered_set<std::type_index>& kindsDrawingNothing() {
    static std::unordered_set<std::type_index> kinds;
    return kinds;
}

}  // namespace

Canvas::DrawKind Canvas::kindOf(const Node& node) {
    // A render texture draws its picture as a sprite does (its draw is final).
    if (typeid(node) == typeid(Sprite) || dynamic_cast<const RenderTexture*>(&node)) return DrawKind::Images;
    if (typeid(node) == typeid(ParticleSystem)) return DrawKind::Particles;
    if (kindsDrawingNothing().count(typeid(node))) return DrawKind::Nothing;
    return DrawKind::Other;
}

void Canvas::learnFromLastDraw() {
    if (m_drawing && Node::s_drewNothing) kindsDrawingNothing().insert(typeid(*m_drawing));
    Node::s_drewNothing = false;
}

void Canvas::restoreIfPending(Restore how) {
    if (!m_restorePending) return;
    m_restorePending = false;
    copyBackdropIn(how);
}

bool Canvas::noteDraw(Node& node, const AffineTransform& nodeToPixel) {
    if (m_mode == Mode::Stale) return false;
    if (m_mode == Mode::Dry) {
        const size_t i = m_draws.size();
        m_draws.push_back({&node, Node::visitStamp(), node.getDrawInputs()});
        if (i < m_backdropDraws) {
            if (!(m_draws.back() == m_backdropRecords[i])) m_mode = Mode::Stale;
        } else if (m_boxesKnown && kindOf(node) != DrawKind::Nothing) {
            m_boxesKnown = node.addDrawnBoxes(nodeToPixel, m_boxes);
            m_boxOwner.resize(m_boxes.size(), i);
        }
        return false;
    }
    pixelblit::endBackdropPass();  // the node before was the particles drawn over the backdrop
    learnFromLastDraw();
    const size_t i = m_draws.size();
    m_draws.push_back({&node, Node::visitStamp(), node.getDrawInputs()});
    const DrawRecord& record = m_draws.back();
    const DrawKind kind = kindOf(node);
    if (m_mode == Mode::Reuse) {
        if (i < m_backdropDraws) {
            if (!(record == m_backdropRecords[i])) m_mode = Mode::Stale;
            return false;
        }
        // Above the backdrop: the frame is restored from it when the first
        // node that draws anything comes.
        m_deferAllowed = true;
        m_restorePending = true;
        m_mode = Mode::Draw;
    }
    if (m_restorePending) {
        // Plain pictures draw onto the backdrop top down: what their opaque
        // interiors cover is neither restored nor drawn below. Particles
        // restore their own boxes as they draw.
        if (kind != DrawKind::Nothing)
            restoreIfPending(kind == DrawKind::Images      ? Restore::Deferred
                             : kind == DrawKind::Particles ? Restore::Pass
                                                           : Restore::Now);
    } else if (m_deferAllowed) {
        // Any other node draws in order, on what is below it made first.
        if (kind == DrawKind::Other || kind == DrawKind::Particles)
            pixelblit::flushDeferred();
        else if (kind == DrawKind::Images && !pixelblit::deferring())
            pixelblit::deferOnto(m_frame->getSurface());
    }
    if (m_firstChange == kNone && !(i < m_last.size() && m_last[i] == record)) {
        // The lowest draw that changed since the last frame: what lies below
        // it is kept, taken once the frame is whole up to here.
        m_firstChange = i;
        const bool first = m_backdropDraws == 0 && i > 0 && (m_cleared || m_covered);
        // Not while clipped: outside the clip the frame holds what lies above.
        const bool higher =
            m_backdropDraws > 0 && i > m_backdropDraws && m_framesAbove >= kFramesBeforeRaising && !m_clipped;
        if ((first || higher) && !Director::getInstance().isInTransition()) takeBackdrop();
    }
    if (m_backdropDraws > 0 && i >= m_backdropDraws && m_boxesKnown && kind != DrawKind::Nothing) {
        m_boxesKnown = node.addDrawnBoxes(nodeToPixel, m_boxes);
        m_boxOwner.resize(m_boxes.size(), i);
    }
    m_drawing = &node;
    return true;
}

void Canvas::takeBackdrop() {
    restoreIfPending();
    pixelblit::endBackdropPass();
    pixelblit::flushDeferred();
    const size_t draws = m_draws.size() - 1;  // the draw being made is not in it
    cairo_surface_flush(m_frame->getSurface());
    const size_t bytes = static_cast<size_t>(m_frame->getStride()) * m_frame->getHeight();
    m_backdrop.resize(bytes);
    std::memcpy(m_backdrop.data(), m_frame->getData(), bytes);
    m_backdropRecords.assign(m_draws.begin(), m_draws.begin() + static_cast<std::ptrdiff_t>(draws));
    m_backdropDraws = draws;
    m_backdropStamp = Node::wholeFrameStamp();
    m_framesAbove = 0;
    m_raised = true;
    m_boxes.clear();  // what was drawn so far is in the backdrop now
    m_boxOwner.clear();
    m_boxesKnown = true;
}

void Canvas::copyBackdropIn(Restore how) {
    const bool deferred = how == Restore::Deferred;
    cairo_surface_t* surface = m_frame->getSurface();
    cairo_surface_flush(surface);
    const int width = m_frame->getWidth(), height = m_frame->getHeight();
    const size_t stride = static_cast<size_t>(m_frame->getStride());
    uint8_t* frame = m_frame->getMutableData();
    if (m_clipped) {
        // Outside the dirty boxes the frame stays as it was.
        static_assert(sizeof(PixelBox) == sizeof(pixelblit::Box));
        const auto* dirty = reinterpret_cast<const pixelblit::Box*>(m_dirty.data());
        const int count = static_cast<int>(m_dirty.size());
        if (how == Restore::Deferred) {
            pixelblit::deferOnto(surface, m_backdrop.data(), dirty, count);
        } else if (how == Restore::Pass) {
            pixelblit::beginBackdropPass(surface, m_backdrop.data(), dirty, count);
        } else {
            std::vector<PixelBox> boxes = m_dirty;
            copyBoxes(frame, m_backdrop.data(), stride, boxes);
            cairo_surface_mark_dirty(surface);
        }
        return;
    }
    // The last frame was the backdrop and what its top drew inside these
    // boxes: restoring them is enough, unless they cover most of it.
    bool restored = false;
    if (m_lastBoxesValid) {
        int64_t area = 0;
        size_t kept = 0;
        for (const PixelBox& box : m_lastBoxes) {
            const PixelBox in{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width),
                              std::min(box.y1, height)};
            if (in.x1 <= in.x0 || in.y1 <= in.y0) continue;
            area += int64_t(in.x1 - in.x0) * (in.y1 - in.y0);
            m_lastBoxes[kept++] = in;
        }
        m_lastBoxes.resize(kept);
        if (deferred) {
            if (area >= int64_t(width) * height * 3 / 4) m_lastBoxes.assign(1, PixelBox{0, 0, width, height});
            static_assert(sizeof(PixelBox) == sizeof(pixelblit::Box));
            pixelblit::deferOnto(surface, m_backdrop.data(),
                                 reinterpret_cast<const pixelblit::Box*>(m_lastBoxes.data()),
                                 static_cast<int>(m_lastBoxes.size()));
            return;
        }
        if (how == Restore::Pass && area < int64_t(width) * height * 3 / 4) {
            pixelblit::beginBackdropPass(surface, m_backdrop.data(),
                                         reinterpret_cast<const pixelblit::Box*>(m_lastBoxes.data()),
                                         static_cast<int>(m_lastBoxes.size()));
            return;
        }
        if (area < int64_t(width) * height * 3 / 4) {
            copyBoxes(frame, m_backdrop.data(), stride, m_lastBoxes);
            restored = true;
        }
    }
    if (!restored) {
        if (deferred) {
            const pixelblit::Box all{0, 0, width, height};
            pixelblit::deferOnto(surface, m_backdrop.data(), &all, 1);
            return;
        }
        std::memcpy(frame, m_backdrop.data(), m_backdrop.size());
    }
    cairo_surface_mark_dirty(surface);
}

bool Canvas::findDirty() {
    m_dirty.clear();
    if (!m_boxesKnown || m_draws.size() != m_last.size() || m_lastBoxOwner.size() != m_lastBoxes.size() ||
        m_boxOwner.size() != m_boxes.size())
        return false;
    const int width = m_frame->getWidth(), height = m_frame->getHeight();
    // One box around what each changed draw covers, now and in the last frame.
    std::vector<PixelBox> around(m_draws.size(), PixelBox{0, 0, 0, 0});
    auto add = [&](const std::vector<PixelBox>& boxes, const std::vector<size_t>& owners) {
        for (size_t k = 0; k < boxes.size(); ++k) {
            const size_t i = owners[k];
            if (i >= m_draws.size() || m_draws[i] == m_last[i]) continue;
            const PixelBox b{std::max(boxes[k].x0, 0), std::max(boxes[k].y0, 0), std::min(boxes[k].x1, width),
                             std::min(boxes[k].y1, height)};
            if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
            PixelBox& a = around[i];
            a = a.x1 <= a.x0 ? b
                             : PixelBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                                        std::max(a.y1, b.y1)};
        }
    };
    add(m_boxes, m_boxOwner);
    add(m_lastBoxes, m_lastBoxOwner);
    for (size_t i = m_backdropDraws; i < m_draws.size(); ++i) {
        // A changed draw that tells no box now nor before (it drew nothing) changes nothing.
        if (around[i].x1 > around[i].x0) m_dirty.push_back(around[i]);
    }
    // Overlapping boxes become one; then the closest are joined until a few are left.
    auto joined = [](const PixelBox& a, const PixelBox& b) {
        return PixelBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                        std::max(a.y1, b.y1)};
    };
    auto area = [](const PixelBox& b) { return int64_t(b.x1 - b.x0) * (b.y1 - b.y0); };
    constexpr size_t kFewBoxes = 3;
    for (bool again = true; again;) {
        again = false;
        for (size_t a = 0; a < m_dirty.size() && !again; ++a)
            for (size_t b = a + 1; b < m_dirty.size() && !again; ++b) {
                const PixelBox& p = m_dirty[a];
                const PixelBox& q = m_dirty[b];
                const bool overlap = p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1;
                if (!overlap && m_dirty.size() <= kFewBoxes) continue;
                if (!overlap) {
                    // Join the pair that adds the least.
                    size_t bestA = 0, bestB = 1;
                    int64_t best = std::numeric_limits<int64_t>::max();
                    for (size_t x = 0; x < m_dirty.size(); ++x)
                        for (size_t y = x + 1; y < m_dirty.size(); ++y) {
                            const int64_t cost =
                                area(joined(m_dirty[x], m_dirty[y])) - area(m_dirty[x]) - area(m_dirty[y]);
                            if (cost < best) best = cost, bestA = x, bestB = y;
                        }
                    m_dirty[bestA] = joined(m_dirty[bestA], m_dirty[bestB]);
                    m_dirty.erase(m_dirty.begin() + static_cast<std::ptrdiff_t>(bestB));
                } else {
                    m_dirty[a] = joined(p, q);
                    m_dirty.erase(m_dirty.begin() + static_cast<std::ptrdiff_t>(b));
                }
                again = true;
            }
    }
    int64_t total = 0;
    for (const PixelBox& b : m_dirty) total += area(b);
    // Most of the frame: the usual restore costs less than a second walk saves.
    return total < int64_t(width) * height / 2;
}

void Canvas::dropBackdrop() {
    m_framesBeforeDryWalk = 0;
    m_lastBoxesValid = false;
    m_backdropDraws = 0;
    m_backdropRecords.clear();
    m_framesAbove = 0;
}

void Canvas::noteChangedBoxes() {
    const int width = m_frame->getWidth(), height = m_frame->getHeight();
    const size_t stride = static_cast<size_t>(m_frame->getStride());
    const uint8_t* frame = m_frame->getData();
    m_changed.clear();
    if (!m_tracksChanges) {
        m_changed.push_back({0, 0, width, height});
        return;
    }
    const bool first = m_shown.size() != stride * height;
    if (first) {
        m_shown.assign(frame, frame + stride * height);
        m_changed.push_back({0, 0, width, height});
        return;
    }
    // Over an unchanged backdrop, the last frame differed from it only inside
    // the last boxes, and this one only inside its own: those are copied.
    if (m_lastBoxesValid && m_backdropDraws > 0 && m_boxesKnown && !m_raised) {
        int64_t area = 0;
        for (const auto* boxes : {&m_lastBoxes, &m_boxes})
            for (const PixelBox& box : *boxes) {
                const PixelBox in{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width),
                                  std::min(box.y1, height)};
                if (in.x1 <= in.x0 || in.y1 <= in.y0) continue;
                area += int64_t(in.x1 - in.x0) * (in.y1 - in.y0);
                m_changed.push_back(in);
            }
        if (area < int64_t(width) * height / 2) {
            std::vector<PixelBox> boxes = m_changed;
            if (!boxes.empty()) copyBoxes(m_shown.data(), frame, stride, boxes);
            return;
        }
        m_changed.clear();
    }
    // Anything else: the frame is compared with the last one in tiles, and
    // the tiles that differ are what changed (runs of them along a band).
    constexpr int kTile = 32;
    const int columns = (width + kTile - 1) / kTile;
    std::vector<uint8_t> differs(static_cast<size_t>(columns));
    for (int y0 = 0; y0 < height; y0 += kTile) {
        const int y1 = std::min(y0 + kTile, height);
        std::fill(differs.begin(), differs.end(), 0);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* now = frame + y * stride;
            const uint8_t* before = m_shown.data() + y * stride;
            for (int c = 0; c < columns; ++c) {
                if (differs[static_cast<size_t>(c)]) continue;
                const size_t at = static_cast<size_t>(c) * kTile * 4;
                const size_t bytes = static_cast<size_t>(std::min(kTile, width - c * kTile)) * 4;
                if (std::memcmp(now + at, before + at, bytes) != 0) differs[static_cast<size_t>(c)] = 1;
            }
        }
        for (int c = 0; c < columns;) {
            if (!differs[static_cast<size_t>(c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && differs[static_cast<size_t>(end)]) ++end;
            const PixelBox box{c * kTile, y0, std::min(end * kTile, width), y1};
            for (int y = y0; y < y1; ++y)
                std::memcpy(m_shown.data() + y * stride + static_cast<size_t>(box.x0) * 4,
                            frame + y * stride + static_cast<size_t>(box.x0) * 4,
                            static_cast<size_t>(box.x1 - box.x0) * 4);
            m_changed.push_back(box);
            c = end;
        }
    }
}

void Canvas::finish() {
    cairo_surface_flush(m_frame->getSurface());
    noteChangedBoxes();
    m_last.swap(m_draws);
    m_lastBoxes.swap(m_boxes);
    m_lastBoxOwner.swap(m_boxOwner);
    m_lastBoxesValid = m_backdropDraws > 0 && m_boxesKnown;
    m_revision = Node::visualRevision();
    ++m_composeCount;
    // Nodes drawn in motion are drawn once more, exactly, in the next frame.
    std::vector<std::weak_ptr<Node>> again;
    again.swap(m_again);
    for (auto& weak : again)
        if (auto node = weak.lock()) node->markDrawChanged();
    if (m_againUnowned) Node::markVisualChange();
    m_againUnowned = false;
}

}  // namespace engine
