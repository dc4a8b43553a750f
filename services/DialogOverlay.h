// SPDX-License-Identifier: MIT
// The modal layer of the in-game dialogs, set in the director's overlay slot
// so that it is drawn above any scene and asked for touches before it.
// Dialogs stack: the latest one is on top and is the only one that answers;
// while any is open every touch and the back key are swallowed (a dialog is
// answered by its buttons only, and the key never stacks another question),
// and a touch that ends on the button where it began chooses that button. The choice closes the dialog and
// its answer runs on the game thread at the start of the next frame.
//
// A dialog belongs to the scene that was running when it opened: when that
// scene is gone (replaced and dropped) the dialog closes without an answer,
// since its call-back may refer to the scene's nodes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "services/DialogBox.h"

class DialogOverlay : public engine::Node {
public:
    /// Receives the index of the chosen button.
    using Answer = std::function<void(int button)>;

    /// The overlay in the director's slot, put there on first use.
    static DialogOverlay& shared();
    /// The overlay in the director's slot, or nullptr when there is none.
    static DialogOverlay* current();

    DialogOverlay();

    /// Opens a dialog above the others. `kind` names what it is for, so
    /// that a caller can tell whether one of its kind is open.
    void show(const DialogTexts& texts, Answer answer, const std::string& kind = "",
              const DialogStyle& look = {});
    /// True while a dialog of `kind` is open.
    bool isShowing(const std::string& kind) const;
    bool isOpen() const { return !m_dialogs.empty(); }
    /// The texts of every open dialog, the oldest first.
    std::vector<DialogTexts> openTexts() const;
    /// The topmost dialog, or nullptr.
    DialogBox* top() const { return m_dialogs.empty() ? nullptr : m_dialogs.back().box.get(); }
    /// Chooses the topmost dialog's button with exactly `text`; false when there is none.
    bool press(const std::string& text);
    /// Chooses button `index` of the topmost dialog; false when out of range.
    bool pressIndex(int index);

    void onEnter() override;
    bool onTouchEvent(engine::TouchPhase phase, const engine::Touch& touch) override;
    /// Swallowed while a dialog is open (the director offers it only then).
    void onKeyBackClicked() override {}
    std::string describe() const override { return "DialogOverlay"; }

private:
    struct Open {
        DialogBoxPtr box;
        Answer answer;
        std::string kind;
        std::weak_ptr<engine::Node> scene;
        bool ofScene = false;  // opened while a scene was running
        bool sceneGone() const { return ofScene && scene.expired(); }
    };
    void close(size_t index, int button);
    /// Closes, without answers, the dialogs whose scene is gone.
    void dropOrphans();

    std::vector<Open> m_dialogs;
    // The touch in progress: the dialog it began on and the button under its start.
    std::weak_ptr<DialogBox> m_touchDialog;
    int m_touchButton = -1;
};
