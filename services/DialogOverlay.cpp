// SPDX-License-Identifier: MIT
#include "services/DialogOverlay.h"

#include <stdexcept>

#include "engine/Director.h"
#include "engine/Error.h"
#include "engine/Log.h"
#include "engine/MainQueue.h"

DialogOverlay& DialogOverlay::shared() {
    // An overlay already in the slot is reused, and with it its open dialogs. A node of another
    // type is not replaced but raises an error.
    if (DialogOverlay* overlay = current()) return *overlay;
    engine::Director& director = engine::Director::getInstance();
    if (director.getOverlayNode())
        throw engine::LogicError("DialogOverlay: the overlay slot holds another node");
    auto overlay = std::make_shared<DialogOverlay>();
    director.setOverlayNode(overlay);
    return *overlay;
}

DialogOverlay* DialogOverlay::current() {
    // The cast gives nullptr both for an empty slot and for another kind of node; shared() looks
    // at the slot again to tell them apart.
    return dynamic_cast<DialogOverlay*>(engine::Director::getInstance().getOverlayNode().get());
}

DialogOverlay::DialogOverlay() {
    setContentSize(engine::Director::getInstance().getVisibleSize());
    setTouchDispatchEnabled(true);
}

void DialogOverlay::onEnter() {
    scheduleTick([this](float) { dropOrphans(); }, "dropOrphans");
}

void DialogOverlay::show(const DialogTexts& texts, Answer answer, const std::string& kind,
                         const DialogStyle& look) {
    auto box = DialogBox::create(texts, look);
    addChild(box, static_cast<int>(m_dialogs.size()));
    engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
    // The scene is held weakly, so an open dialog does not keep it alive. The flag separates a
    // dialog opened with no scene, which is never orphaned, from one whose scene has expired.
    m_dialogs.push_back({box, std::move(answer), kind, scene, scene != nullptr});
    setKeypadEnabled(true);
}

std::vector<DialogTexts> DialogOverlay::openTexts() const {
    std::vector<DialogTexts> texts;
    for (const Open& open : m_dialogs) texts.push_back(open.box->getTexts());
    return texts;
}

bool DialogOverlay::isShowing(const std::string& kind) const {
    for (const Open& open : m_dialogs)
        if (open.kind == kind) return true;
    return false;
}

void DialogOverlay::dropOrphans() {
    // Runs from the back because close() erases the entry, which shifts only those after it. The
    // -1 reaches no call-back: close() returns before answering when the scene is gone.
    for (size_t i = m_dialogs.size(); i-- > 0;) {
        if (m_dialogs[i].sceneGone()) close(i, -1);
    }
}

bool DialogOverlay::press(const std::string& text) {
    if (m_dialogs.empty()) return false;
    // Compares the texts as given to show(), not their translations on screen; of two equal texts
    // the first wins.
    const auto& buttons = m_dialogs.back().box->getTexts().buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == text) {
            close(m_dialogs.size() - 1, static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool DialogOverlay::pressIndex(int index) {
    if (m_dialogs.empty() || index < 0 ||
        index >= static_cast<int>(m_dialogs.back().box->getTexts().buttons.size()))
        return false;
    close(m_dialogs.size() - 1, index);
    return true;
}

void DialogOverlay::close(size_t index, int button) {
    // Moved out before the erase, so the box and answer outlive their entry until this function
    // ends.
    Open open = std::move(m_dialogs[index]);
    m_dialogs.erase(m_dialogs.begin() + static_cast<long>(index));
    setKeypadEnabled(!m_dialogs.empty());
    open.box->removeFromParent();
    // Checked here too, since a button can be chosen after the scene has gone but before the next
    // tick drops the dialog.
    if (open.sceneGone()) {
        engine::logMessage("Utils: dialog \"%s\" closed without an answer: its scene has left",
                           open.box->getTexts().title.c_str());
        return;
    }
    // Posted rather than called, so an answer that opens another dialog does not change m_dialogs
    // in the middle of this call.
    if (open.answer) engine::postToGameThread([answer = std::move(open.answer), button] { answer(button); });
}

bool DialogOverlay::onTouchEvent(engine::TouchPhase phase, const engine::Touch& touch) {
    using engine::TouchPhase;
    if (phase == TouchPhase::Began) {
        // With no dialog open the touch belongs to the scene.
        if (m_dialogs.empty()) return false;
        DialogBox* box = top();
        m_touchDialog = m_dialogs.back().box;
        m_touchButton = box->buttonAt(touch.location);
        box->setPressed(m_touchButton);
        return true;
    }
    DialogBoxPtr box = m_touchDialog.lock();
    // The dialog the touch began on may have closed meanwhile (a hook answered it).
    if (!box || box.get() != top()) {
        if (box) box->setPressed(-1);
        // A move keeps the record, as the same touch is still to end; its end or cancelling clears
        // it. Either way the touch is swallowed.
        if (phase != TouchPhase::Moved) m_touchDialog.reset();
        return true;
    }
    int under = box->buttonAt(touch.location);
    if (phase == TouchPhase::Moved) {
        // Sliding off the button lifts it and sliding back presses it again; another button never
        // lights up.
        box->setPressed(under == m_touchButton ? m_touchButton : -1);
        return true;
    }
    box->setPressed(-1);
    // Copied first, because the touch state is cleared before close() runs.
    int chosen = m_touchButton;
    m_touchDialog.reset();
    m_touchButton = -1;
    // A cancelled touch chooses nothing, nor does one that began beside the buttons, where chosen
    // is -1.
    if (phase == TouchPhase::Ended && chosen >= 0 && under == chosen) close(m_dialogs.size() - 1, chosen);
    return true;
}
