// SPDX-License-Identifier: MIT
// A filled rectangle with rounded corners and an optional outline, the size
// of its content box (origin at the bottom-left): the dialogs' panels and buttons.
#pragma once

#include "engine/Node.h"

class RoundedBox;
using RoundedBoxPtr = std::shared_ptr<RoundedBox>;

class RoundedBox : public engine::Node {
public:
    /// Filled in `fill` with corners of `radius` design units; the node's
    /// colour and opacity tint it like any node.
    static RoundedBoxPtr create(engine::Size size, float radius, engine::Color4B fill);
    RoundedBox(engine::Size size, float radius, engine::Color4B fill);

    void setFill(engine::Color4B fill);
    /// An outline of `width` design units inside the box; width 0 draws none.
    void setOutline(engine::Color4B color, float width);

    void draw(engine::DrawContext& context) override;
    std::string describe() const override { return "RoundedBox"; }

private:
    float m_radius;
    engine::Color4B m_fill;
    engine::Color4B m_outline;
    float m_outlineWidth = 0;
};
