// SPDX-License-Identifier: MIT
// The item sidebar: a vertical, unpaged scrolling list of item icons from
// which the player picks one by tapping it. The tapped item is enlarged,
// scrolled fully into view, acknowledged with a click and handed to the
// caller's handler; a drag along the list scrolls it instead. What a pick
// means is the caller's business: the list remembers only the item it
// enlarged last.
//
// Items stack upwards: the first one added lies lowest, with its bottom edge
// on the container's bottom, every later one above it, with one gap between
// neighbours and one above the topmost. Callers add their items from the
// highest number down to 1, so item 1 ends up on top.
//
// The list is the bare list of the More Games popup; the stations put it on a
// background inside a wrapper (config_sidebar_ingame).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "toolkit/ScrollLayer.h"

namespace config_sidebar {

/// The click of a picked item.
inline const char* const kPickSound = "sfx/common/right side icon click.mp3";
/// The picked item's scale.
inline constexpr float kPickedScale = 1.2f;
/// How long bringing a picked item into view takes.
inline constexpr float kBringIntoViewDuration = 0.1f;

/// The largest vertical drift of a touch that still picks: 20 on phones, 40 on tablets.
float pickThreshold();

class SidebarLayer : public ScrollLayer {
public:
    /// (the picked item, the release point in canvas coordinates).
    using PickHandler = std::function<void(Layer* item, engine::Vec2 point)>;

    /// A vertical unpaged list with a view of width x height.
    static std::shared_ptr<SidebarLayer> create(float width, float height, float centreOffset, float gap,
                                                bool noScale, bool noSound);

    // --- Fields (fixed at creation, except the counts) ---
    /// Horizontal distance of every item's centre from the view's vertical centre line.
    float centreOffset = 0;
    /// Vertical space below every item and above the topmost.
    float gap = 0;
    /// Picking changes no item's scale.
    bool noScale = false;
    /// Picking plays no click.
    bool noSound = false;
    /// Items added since creation or the last clear().
    int totalItems = 0;
    /// Sum of (item height + gap) over the items; the container's height.
    float totalItemHeight = 0;
    /// The item enlarged by the last pick, or none.
    std::weak_ptr<Layer> lastItemSelected;
    /// Items added get canMove (when they are sprite layers): a sideways drag
    /// starting on one hands it the touch (the in-game list).
    bool itemsCanMove = false;

    // --- Operations ---
    /// Takes every item out of the chain and the node tree and forgets the last pick.
    void clear();
    /// A sprite layer showing `image` added as the next item; answers it.
    LayerPtr addItem(const std::string& image, int tag, PickHandler handler);
    /// Adds any layer as the next item; its touch handlers become the list's.
    void addSubLayer(const LayerPtr& item, int tag, PickHandler handler);
    /// Shows the bottom end at once, then after `delay` scrolls to the top end
    /// in `duration` (the top end as it is when the scroll starts).
    void scanThroughAnimate(float delay, float duration);

    /// The content offset that shows the list's top end.
    float topEndOffset() const;

    std::string describe() const override { return "SidebarLayer"; }

private:
    struct ItemTouch {
        float moved = 0;
        engine::Vec2 last;
    };
    void wire(const LayerPtr& item, PickHandler handler);
    void pick(Layer* item, engine::Vec2 point, const PickHandler& handler);
    void bringIntoView(const Layer& item);
};
using SidebarLayerPtr = std::shared_ptr<SidebarLayer>;

/// The bare list (the More Games popup's game list).
SidebarLayerPtr createSidebar(float width, float height, float centreOffset, float gap, bool noScale = false,
                              bool noSound = false);

}  // namespace config_sidebar
