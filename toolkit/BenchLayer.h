// SPDX-License-Identifier: MIT
// BenchLayer: a paged horizontal ScrollLayer that holds tools on pages, each
// at a bottom-left position on its page, with optional shadows beneath them
// (hidden while their tool is away), and finds a tool by tag or by page and
// index. Tools stay visible when they are dragged out of the bench.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/ImageSource.h"
#include "toolkit/ScrollLayer.h"
#include "toolkit/ToolLayer.h"

class BenchLayer;
using BenchLayerPtr = std::shared_ptr<BenchLayer>;

class BenchLayer : public WithReplacements<BenchLayer, ScrollLayer> {
public:
    /// A shadow's tag is its tool's tag plus this.
    static constexpr int SHADOW_TAG_OFFSET = 246800000;

    struct Replacements : ScrollLayer::Replacements {
        Replaceable<void(const ToolLayerPtr& tool, int tag, int page, float x, float y, int z,
                         const ImageSource& shadow, std::optional<float> shadowX,
                         std::optional<float> shadowY, std::optional<int> touchPriority)>
            addTool;
        Replaceable<void(int tag, bool visible)> toggleToolShadow;
    };

    /// width by height, paged with `pages` pages, not clipping.
    static BenchLayerPtr create(float width, float height, int pages);
    BenchLayer();

    /// Places `tool` with its bottom-left corner at (x, y) on `page` (from 1),
    /// with z-order `z` and `tag`, in the container's chain with
    /// `touchPriority` (1 when absent); a shadow (image file or node) goes at
    /// (shadowX, shadowY) on the same page (the tool's x, y when absent), at z -1.
    virtual void addTool(const ToolLayerPtr& tool, int tag, int page, float x, float y, int z = 1,
                         const ImageSource& shadow = {}, std::optional<float> shadowX = {},
                         std::optional<float> shadowY = {}, std::optional<int> touchPriority = {});
    /// The container's tool with that tag (the last added when tags repeat), or nullptr.
    ToolLayerPtr getTool(int tag) const;
    /// The index-th tool (from 1) added to `page`, or nullptr.
    ToolLayerPtr getTool(int page, int index) const;
    /// Shows or hides the shadow of the tool with that tag; nothing without one.
    virtual void toggleToolShadow(int tag, bool visible);
    /// Shows or hides the shadow that belongs to `tool` (exact however tags repeat).
    void toggleToolShadow(const ToolLayer& tool, bool visible);
    /// The shadow that belongs to `tool`, or nullptr.
    engine::NodePtr getToolShadow(const ToolLayer& tool) const;
    /// The tools of `page` in the order they were added.
    std::vector<ToolLayerPtr> getTools(int page) const;

    std::string describe() const override { return "BenchLayer"; }

private:
    struct Placed {
        std::weak_ptr<ToolLayer> tool;
        std::weak_ptr<engine::Node> shadow;
    };
    std::vector<std::vector<Placed>> m_pages;
};
