// SPDX-License-Identifier: MIT
#include "services/ColorDimmer.h"

#include "engine/Node.h"

// Records each dimmed node's own and darkened colours by address, so that undim() can restore the
// exact original instead of reversing a rounded calculation.
ColorDimmer& ColorDimmer::shared() {
    static ColorDimmer dimmer;
    return dimmer;
}

engine::Color3B ColorDimmer::darker(engine::Color3B color) {
    // The product is computed as int, so it cannot overflow a byte: 255 * 160 / 256 gives 159.
    auto scale = [](uint8_t v) { return static_cast<uint8_t>(v * kFactor / 256); };
    return {scale(color.r), scale(color.g), scale(color.b)};
}

// Runs before the lookups in dim() and undim(), so a new node at a freed node's address does not
// inherit the old record.
void ColorDimmer::dropStale() {
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (it->second.owned && it->second.owner.expired())
            it = m_records.erase(it);
        else
            ++it;
    }
}

void ColorDimmer::dim(engine::Node& node) {
    dropStale();
    if (m_records.count(&node)) return;
    Record record;
    record.owner = node.weak_from_this();
    // A node without a shared owner yields an expired pointer at once; the flag keeps its record
    // from being dropped as stale.
    record.owned = !record.owner.expired();
    // The node's own colour, not the displayed one: a dimmed parent's tint
    // reaches the child by cascading and must not be baked into the child.
    record.original = node.getColor();
    record.dimmed = darker(record.original);
    m_records.emplace(&node, record);
    node.setColor(record.dimmed);
}

void ColorDimmer::undim(engine::Node& node) {
    dropStale();
    auto it = m_records.find(&node);
    if (it == m_records.end()) return;
    // Copied first, because erase() destroys the stored record.
    Record record = it->second;
    m_records.erase(it);
    if (node.getColor() == record.dimmed) node.setColor(record.original);
}

bool ColorDimmer::isDimmed(const engine::Node& node) const {
    auto it = m_records.find(&node);
    return it != m_records.end() && !(it->second.owned && it->second.owner.expired());
}
