// SPDX-License-Identifier: MIT
// The picture a dialog button carries beside its words, drawn in code so a
// child who cannot read still tells the answers apart: a green tick on a
// white disc for the answer that goes ahead, a red cross for the one that
// keeps things as they are. The node is a square of its content size.
#pragma once

#include "engine/Node.h"

enum class DialogMarkKind { Tick, Cross };

class DialogMark : public engine::Node {
public:
    static std::shared_ptr<DialogMark> create(DialogMarkKind kind, float size);
    DialogMark(DialogMarkKind kind, float size);

    DialogMarkKind getKind() const { return m_kind; }
    void draw(engine::DrawContext& context) override;
    std::string describe() const override { return "DialogMark"; }

private:
    DialogMarkKind m_kind;
};
