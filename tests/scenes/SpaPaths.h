// SPDX-License-Identifier: MIT
// The spa scene as its tests walk it: its nodes by tag, the bench's pages,
// and strokes of a carried tool whose tool point follows a given path.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ScenePaths.h"
#include "scenes/scene_spa.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ScratchLayer.h"
#include "toolkit/ToolLayer.h"

namespace spatest {

using engine::Vec2;
using scenetest::root;

inline BenchLayerPtr bench(apptest::App& app) {
    return std::dynamic_pointer_cast<BenchLayer>(root(app)->getChildByTag(scene_spa::kBenchTag));
}
inline ToolLayerPtr tool(apptest::App& app, int page, int index) {
    return bench(app)->getTool(page, index);
}
inline engine::NodePtr model(apptest::App& app) {
    return root(app)->getChildByTag(scene_spa::kBackgroundLayerTag)->getChildByTag(scene_spa::kModelTag);
}
inline engine::NodePtr modelChild(apptest::App& app, int tag) {
    return model(app)->getChildByTag(tag);
}
inline ScratchLayerPtr scratch(apptest::App& app, int tag) {
    return std::dynamic_pointer_cast<ScratchLayer>(modelChild(app, tag));
}
inline bool shown(apptest::App& app, int tag) {
    engine::NodePtr n = modelChild(app, tag);
    return n && n->isVisible();
}
/// The canvas rectangle that the model layer's child `tag` covers.
inline engine::Rect canvasRect(apptest::App& app, int tag) {
    engine::NodePtr n = modelChild(app, tag);
    const engine::Size& s = n->getContentSize();
    const Vec2 low = n->convertToWorldSpace({0, 0});
    return {low.x, low.y, s.width, s.height};
}

/// From a fresh game: girl `girl` chosen, the map's spa sign, the loading
/// scene, and the spa settled past its touch lock and its bench scan.
inline void toSpa(apptest::App& app, int girl = 1) {
    app.advance(2);
    scenetest::homeToMap(app, girl);
    scenetest::mapToStation(app, 6);
    app.advance(2);
}

/// Where a finger takes `t` on the bench: its middle, or a point low on a
/// tool that reaches below the screen or above the bench.
inline Vec2 grip(const ToolLayerPtr& t) {
    const engine::Size& s = t->getContentSize();
    Vec2 low = t->convertToWorldSpace({0, 0});
    Vec2 high = t->convertToWorldSpace({s.width, s.height});
    Vec2 c{(low.x + high.x) / 2, (low.y + high.y) / 2};
    c.y = std::clamp(c.y, std::max(low.y, 0.0f) + 20, std::min(high.y, 300.0f) - 20);
    return c;
}

/// Swipes the bench page by page until `page` shows.
inline void showPage(apptest::App& app, int page) {
    for (int guard = 0; guard < 10 && bench(app)->currentPage != page; ++guard) {
        const bool forward = bench(app)->currentPage < page;
        const float y = 150;
        const float from = forward ? 500.0f : 140.0f, to = forward ? 140.0f : 500.0f;
        app.down(from, y);
        app.move((from + to) / 2, y);
        app.move(to, y);
        app.up(to, y);
        app.advance(0.4);
    }
}

/// A carried tool: lifted off the bench, its pose settled. Then
/// `pointAt(p)` moves the finger so that the tool point lands on `p`.
class Carry {
public:
    Carry(apptest::App& app, ToolLayerPtr t) : m_app(app), m_tool(std::move(t)) {
        m_finger = grip(m_tool);
        app.down(m_finger.x, m_finger.y);
        m_finger.y += 40;
        app.move(m_finger.x, m_finger.y);
        app.advance(0.3);
        app.move(m_finger.x, m_finger.y);
    }
    bool carried() const { return m_tool->isCarried(); }
    /// Puts the tool point on `p` (one move of the finger).
    void pointAt(Vec2 p) {
        const Vec2 offset = m_tool->toolPoint.value_or(m_finger) - m_finger;
        m_finger = p - offset;
        m_app.move(m_finger.x, m_finger.y);
        m_app.move(m_finger.x, m_finger.y);  // the tool point follows the tool's new place
    }
    /// Rows across `r`, `step` apart, each swept in moves of `step`.
    void sweep(const engine::Rect& r, float step) {
        bool right = true;
        for (float y = r.minY(); y <= r.maxY(); y += step) {
            for (float x = 0; x <= r.size.width; x += step) pointAt({right ? r.minX() + x : r.maxX() - x, y});
            right = !right;
        }
    }
    /// The finger lifts; the tool is back on the bench.
    void release() {
        m_app.up(m_finger.x, m_finger.y);
        m_app.advance(0.4);
    }

private:
    apptest::App& m_app;
    ToolLayerPtr m_tool;
    Vec2 m_finger;
};

}  // namespace spatest
