// SPDX-License-Identifier: MIT
// One in-game dialog: a dimmed backdrop over the whole screen, a rounded
// panel in the middle with the title, the wrapped message and one button per
// text (side by side when they fit, else stacked, or in a grid). A button may carry a
// picture beside its words and take a larger or smaller share of the row,
// and the buttons may stand in another order on screen than their answers'
// numbers. The node covers the visible area; touches reach it through the
// DialogOverlay.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "services/DialogMark.h"
#include "services/RoundedBox.h"
#include "services/Utils.h"

class DialogBox;
using DialogBoxPtr = std::shared_ptr<DialogBox>;

/// How a dialog's buttons show their answers beyond their words.
struct DialogStyle {
    struct Button {
        std::optional<DialogMarkKind> mark = std::nullopt;
        /// An image file drawn in place of the mark; "" for none.
        std::string picture = {};
        /// The button's share of the row against the others'.
        float weight = 1;
        /// Drawn in the quieter colour: an answer that gives up what was made.
        bool quiet = false;
    };
    /// By answer number; answers without an entry are plain.
    std::vector<Button> buttons = {};
    /// Answer numbers in screen order (left to right, or top down when
    /// stacked); empty keeps the answers' order.
    std::vector<int> screenOrder = {};
    /// More than 0: the buttons stand in a grid of this many equal columns,
    /// filled row by row from the top in screen order (a keypad).
    int columns = 0;
};

class DialogBox : public engine::Node {
public:
    /// Laid out for the current visible size.
    static DialogBoxPtr create(const DialogTexts& texts, const DialogStyle& style = {});
    DialogBox(DialogTexts texts, DialogStyle style);

    const DialogTexts& getTexts() const { return m_texts; }
    /// The button under `worldPoint` (its rounded box, edges included), or -1.
    int buttonAt(engine::Vec2 worldPoint) const;
    /// The centre of button `index` in world coordinates (touch injection in tests).
    engine::Vec2 buttonCenter(int index) const;
    /// The size of button `index`'s rounded box.
    engine::Size buttonSize(int index) const;
    /// The picture or mark button `index` carries; nullptr when plain.
    engine::Node* buttonPicture(int index) const;
    /// Shows button `index` pressed (-1: none).
    void setPressed(int index);
    /// The panel (tests check it lies on screen).
    const RoundedBoxPtr& getPanel() const { return m_panel; }

    std::string describe() const override { return "DialogBox"; }

private:
    struct Button {
        RoundedBoxPtr box;
        engine::LabelPtr label;
        engine::NodePtr picture;
        engine::Color4B fill;
    };
    void build();

    DialogTexts m_texts;
    DialogStyle m_style;
    engine::LayerColorPtr m_backdrop;
    RoundedBoxPtr m_panel;
    std::vector<Button> m_buttons;  // by answer number
    int m_pressed = -1;
};
