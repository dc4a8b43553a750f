// SPDX-License-Identifier: MIT
// The makeover state: the one record of the current play-through that passes
// from scene to scene. Which girl and which man are styled, which show
// background is selected, what the girl and the man wear, and the girl's
// finished face from the makeup station (the makeup snapshot) and her nails
// from the nail station. It lives in
// memory only, as long as the process; the home scene clears it on every
// entry.
//
// The snapshot is held by a shared reference: a scene that shows it attaches
// it to its figure, which holds a second reference while the scene lives;
// when that scene goes, the snapshot lives on through the state until the
// girl's reset or the next RecordMakeup lets it go.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Node;
class Image;
}  // namespace engine

/// An item number of a numbered image set, or unset.
using ItemNumber = std::optional<int>;

/// What the girl wears and received in the makeup station.
struct GirlDressRecord {
    ItemNumber Hair{};      ///< 1-36, "dress/hair/%d.png"; set exactly while a snapshot is held
    ItemNumber Earring{};   ///< 1-12
    ItemNumber Necklace{};  ///< 1-12
    ItemNumber Dress{};     ///< 1-30
    ItemNumber Shoes{};     ///< 1-12
    ItemNumber Bracelet{};  ///< 1-12
    ItemNumber Head{};      ///< 1-10
    ItemNumber Hand{};      ///< 1-12, a bag
    /// The dress-up record is complete: the figures take dress, bracelet,
    /// headwear and bag from it and not from the defaults.
    bool dressDone = false;
};

/// What the man wears.
struct ManDressRecord {
    ItemNumber Shirt{};  ///< 1-12
    ItemNumber Pant{};   ///< 1-12
    ItemNumber Coat{};   ///< 1-12
    ItemNumber Shoes{};  ///< 1-10
    ItemNumber Vest{};   ///< 1-12
    ItemNumber Tie{};    ///< 1-10
    ItemNumber Hand{};   ///< 1-10
    /// The figures take his clothes from the record and not from the defaults.
    bool dressDone = false;
};

/// The girl being styled, 1-4.
extern int __G__GirlId;
/// The man being dressed, 1-4.
extern int __G__ManId;
/// The show background (with its music) the show scene displays, 1-3.
extern int __G__sceneId;
extern GirlDressRecord __G__GirlDress;
extern ManDressRecord __G__ManDress;
/// The makeup snapshot: the makeup station's face layer as the player left it, or none.
extern std::shared_ptr<engine::Node> __G__GirlMakeup;

/// The nail station's record: what the girl's nails look like when she leaves it.
struct NailsRecord {
    static constexpr int kNails = 5;
    /// Each nail's shape from the thumb: 1 round, 2 square, 3 almond, 4 pointed.
    std::array<int, kNails> shapes{1, 1, 1, 1, 1};
    /// The five nails as the player left them, or none.
    std::shared_ptr<engine::Image> snapshot{};
    /// The polish colour (1-12) that covers the most nail area; unset while no nail is polished.
    ItemNumber mainColour{};
    /// The station has been left with a record.
    bool done = false;
};
/// The girl's nails.
extern NailsRecord __G__GirlNails;

/// The nail station's record, run just before it is left forward or to the
/// map: replaces the one held (one record per play-through).
void RecordNails(NailsRecord record);

/// The girl's reset: every field of her record unset (dressDone included),
/// the snapshot and the nails let go, the girl id back to 1.
void __G__resetDressNum();
/// The man's reset: every field of his record unset (dressDone included),
/// the man id back to 1.
void __G__resetManDressNum();

/// The working marks the makeup station copies into the girl's record.
struct MakeupMarks {
    ItemNumber Hair{};
    ItemNumber Earring{};
    ItemNumber Necklace{};
};

/// The makeup station's record, run just before it is left forward or to the
/// map: copies the marks into the girl's record (an unset mark unsets the
/// field); removes `accessoryImages` (the hair, earrings and necklace images
/// of the face layer) from their parents and lets them go; lets the earlier
/// snapshot go; holds `faceLayer` as the new snapshot. Recording the snapshot
/// already held keeps it alive.
void RecordMakeup(const MakeupMarks& marks, std::shared_ptr<engine::Node> faceLayer,
                  const std::vector<std::shared_ptr<engine::Node>>& accessoryImages);

/// The working marks of the girl's dress-up room.
struct GirlDressMarks {
    ItemNumber Dress{};
    ItemNumber Earring{};
    ItemNumber Necklace{};
    ItemNumber Shoes{};
    ItemNumber Hand{};
    ItemNumber Head{};
    ItemNumber Bracelet{};
};

/// The girl's dress-up record: copies the marks into her record (an unset
/// mark unsets the field; Hair is not touched) and sets her dressDone.
void RecordDress(const GirlDressMarks& marks);

/// The working marks of the man's dress-up room.
struct ManDressMarks {
    ItemNumber Shirt{};
    ItemNumber Pant{};
    ItemNumber Shoes{};
    ItemNumber Vest{};
    ItemNumber Coat{};
    ItemNumber Hand{};
    ItemNumber Tie{};
};

/// The man's dress-up record: sets his dressDone and copies the marks into
/// his record (an unset mark unsets the field).
void RecordDress(const ManDressMarks& marks);

/// The state at process start: both ids and the show background 1, both
/// records empty, no snapshot. The environment set-up and the environment
/// reset call it.
void initMakeoverState();
