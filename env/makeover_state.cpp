// SPDX-License-Identifier: MIT
#include "env/makeover_state.h"

#include <utility>

#include "engine/Node.h"
#include "engine/ProcessState.h"

// Keeps the choices of the current play-through in globals that the Record functions fill and
// scenes read. Each station hands over its marks when it is left, and the two resets clear the
// girl and the man independently. A process reset restores the starting state through
// initMakeoverState.
int __G__GirlId = 1;
int __G__ManId = 1;
int __G__sceneId = 1;
GirlDressRecord __G__GirlDress;
ManDressRecord __G__ManDress;
std::shared_ptr<engine::Node> __G__GirlMakeup;
NailsRecord __G__GirlNails;

void __G__resetDressNum() {
    __G__GirlDress = GirlDressRecord{};
    __G__GirlMakeup.reset();
    __G__GirlNails = NailsRecord{};
    __G__GirlId = 1;
}

void __G__resetManDressNum() {
    __G__ManDress = ManDressRecord{};
    __G__ManId = 1;
}

void RecordMakeup(const MakeupMarks& marks, std::shared_ptr<engine::Node> faceLayer,
                  const std::vector<std::shared_ptr<engine::Node>>& accessoryImages) {
    // The other fields, dressDone included, keep what an earlier dress-up recorded.
    __G__GirlDress.Hair = marks.Hair;
    __G__GirlDress.Earring = marks.Earring;
    __G__GirlDress.Necklace = marks.Necklace;
    // Hair, earrings and necklace travel as numbers; the dressed figure draws them itself.
    for (const auto& image : accessoryImages)
        if (image) image->removeFromParent();
    // `faceLayer` is our own reference, so recording the snapshot already held keeps it alive.
    __G__GirlMakeup = std::move(faceLayer);
}

void RecordNails(NailsRecord record) {
    // Set here, whatever the caller passed in.
    record.done = true;
    __G__GirlNails = std::move(record);
}

void RecordDress(const GirlDressMarks& marks) {
    GirlDressRecord& r = __G__GirlDress;
    r.Dress = marks.Dress;
    // Replaces the makeup station's choice: an earring 3 recorded there becomes unset if this mark
    // is unset.
    r.Earring = marks.Earring;
    r.Necklace = marks.Necklace;
    r.Shoes = marks.Shoes;
    r.Hand = marks.Hand;
    r.Head = marks.Head;
    r.Bracelet = marks.Bracelet;
    r.dressDone = true;
}

void RecordDress(const ManDressMarks& marks) {
    ManDressRecord& r = __G__ManDress;
    r.dressDone = true;
    r.Shirt = marks.Shirt;
    r.Pant = marks.Pant;
    r.Shoes = marks.Shoes;
    r.Vest = marks.Vest;
    r.Coat = marks.Coat;
    r.Hand = marks.Hand;
    r.Tie = marks.Tie;
}

void initMakeoverState() {
    __G__resetDressNum();
    __G__resetManDressNum();
    // Neither reset above touches the show background, so it is set separately.
    __G__sceneId = 1;
}

namespace {
const bool s_makeoverReset = engine::registerProcessReset(initMakeoverState);
}  // namespace
