// One in-game dialog: a dimmed backdrop over the whole screen, a rounded
// panel in the middle with the title, the wrapped message and one button per
// text (side by side when they fit, else stacked). The node covers the
// visible area; touches reach it through the DialogOverlay.
#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "services/RoundedBox.h"
#include "services/Utils.h"

class DialogBox;
using DialogBoxPtr = std::shared_ptr<DialogBox>;

class DialogBox : public engine::Node {
public:
    /// Laid out for the current visible size.
    static DialogBoxPtr create(const DialogTexts& texts);
    explicit DialogBox(DialogTexts texts);

    const DialogTexts& getTexts() const { return m_texts; }
    /// The button under `worldPoint` (its rounded box, edges included), or -1.
    int buttonAt(engine::Vec2 worldPoint) const;
    /// The centre of button `index` in world coordinates (touch injection in tests).
    engine::Vec2 buttonCenter(int index) const;
    /// Shows button `index` pressed (-1: none).
    void setPressed(int index);
    /// The panel (tests check it lies on screen).
    const RoundedBoxPtr& getPanel() const { return m_panel; }

    std::string describe() const override { return "DialogBox"; }

private:
    struct Button {
        RoundedBoxPtr box;
        engine::LabelPtr label;
    };
    void build();

    DialogTexts m_texts;
    engine::LayerColorPtr m_backdrop;
    RoundedBoxPtr m_panel;
    std::vector<Button> m_buttons;
    int m_pressed = -1;
};
