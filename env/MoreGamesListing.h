// SPDX-License-Identifier: MIT
// What the More Games page reads of a catalogue: its decoded document. The
// catalogue itself (promo/MoreGamesData) fetches and caches; the page, built
// above it, is reached through routes with this view of it.
#pragma once

#include <nlohmann/json.hpp>

class MoreGamesListing {
public:
    virtual ~MoreGamesListing() = default;
    /// The decoded document with an "apps" array, or null when there is none.
    virtual nlohmann::json getData() const = 0;
};
