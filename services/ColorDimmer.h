// SPDX-License-Identifier: MIT
// The pressed look of the bridge's setColorDim: a node is darkened by giving
// it a darker tint of its own colour, and given back exactly the colour it had.
#pragma once

#include <map>
#include <memory>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

class ColorDimmer {
public:
    /// The one dimmer of the process: dimmed nodes stay recorded when bridge
    /// instances come and go.
    static ColorDimmer& shared();

    /// Darkens `node`. A node already dimmed stays as it is: a second dim
    /// neither darkens it further nor forgets its own colour.
    void dim(engine::Node& node);
    /// Gives `node` back the colour it had before it was dimmed. A node that
    /// is not dimmed is left alone; so is one whose colour was changed by
    /// the game while it was dimmed (the new colour wins).
    void undim(engine::Node& node);
    bool isDimmed(const engine::Node& node) const;
    /// Forgets every record (tests).
    void clear() { m_records.clear(); }

    /// The dimmed tint of `color`: every channel times kFactor / 256, rounded down.
    static engine::Color3B darker(engine::Color3B color);
    static constexpr int kFactor = 160;

private:
    struct Record {
        std::weak_ptr<engine::Node> owner;  // tells a recycled address from the node itself
        bool owned = false;
        engine::Color3B original;
        engine::Color3B dimmed;
    };
    void dropStale();

    std::map<const engine::Node*, Record> m_records;
};
