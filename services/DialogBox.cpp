// SPDX-License-Identifier: MIT
#include "services/DialogBox.h"

#include <algorithm>
#include <numeric>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Translation.h"

namespace {

// Look of the dialogs: a soft pink card, deep pink title, pink buttons; an
// answer that gives up what was made is drawn in a quieter mauve.
constexpr engine::Color4B kBackdrop{20, 10, 30, 150};
constexpr engine::Color4B kPanel{255, 248, 251, 255};
constexpr engine::Color4B kPanelOutline{236, 120, 170, 255};
constexpr engine::Color4B kButton{238, 98, 152, 255};
constexpr engine::Color4B kButtonQuiet{176, 150, 170, 255};
constexpr engine::Color4B kButtonOutline{255, 255, 255, 120};
constexpr engine::Color3B kTitleColor{196, 40, 110};
constexpr engine::Color3B kMessageColor{70, 56, 72};
constexpr engine::Color3B kButtonTextColor{255, 255, 255};

// The game's own rounded face, as on its signs and pictures.
constexpr const char* kTitleFont = "Quicksand Bold";
constexpr const char* kMessageFont = "Quicksand Medium";
constexpr const char* kButtonFont = "Quicksand Bold";
constexpr float kTitleSize = 38;
constexpr float kMessageSize = 29;
constexpr float kButtonTextSize = 32;

constexpr float kMaxPanelWidth = 560;
constexpr float kScreenMargin = 36;
constexpr float kPadding = 32;
constexpr float kTitleGap = 18;    // between title and message
constexpr float kButtonsGap = 32;  // between the texts and the buttons
constexpr float kButtonHeight = 92;
constexpr float kButtonGap = 18;
constexpr float kButtonTextMargin = 14;  // a row's button must leave this much around its contents
constexpr float kPictureSize = 60;
constexpr float kPictureGap = 10;  // between a button's picture and its words
// Four or more buttons never share a row, however short their words are.
constexpr int kMaxButtonsInRow = 3;
constexpr float kPanelRadius = 28;
constexpr float kButtonRadius = 22;

// Darkens each colour channel to four fifths in whole numbers, so 238 becomes 952 / 5 = 190. The
// product is computed as an int, so a full 255 does not overflow its byte. Alpha stays as it is.
engine::Color4B pressedLook(engine::Color4B c) {
    auto darker = [](uint8_t v) { return static_cast<uint8_t>(v * 4 / 5); };
    return {darker(c.r), darker(c.g), darker(c.b), c.a};
}

/// `order` when it names every answer once, else the answers in their own order.
std::vector<int> screenOrder(const std::vector<int>& order, int count) {
    // Sorting a copy and comparing it with 0..count-1 accepts exactly the permutations: for three
    // answers {2, 0, 1} passes, while {0, 0, 1}, a short list or an empty one falls back to the
    // plain order. build() relies on this to index m_buttons and to give every button a box.
    std::vector<int> plain(static_cast<size_t>(count));
    std::iota(plain.begin(), plain.end(), 0);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    return sorted == plain ? order : plain;
}

/// The button's picture: the given image fitted into the picture square, or the drawn mark.
engine::NodePtr makePicture(const DialogStyle::Button& look) {
    if (!look.picture.empty()) {
        engine::SpritePtr sprite = engine::Sprite::create(look.picture);
        const engine::Size size = sprite->getContentSize();
        // An image without a size would make the scale divide by zero, so it falls through to the
        // mark, if there is one.
        if (size.width > 0 && size.height > 0) {
            // The longer side sets the scale, which keeps the proportions: a 120 x 90 image is
            // scaled by 0.5 to 60 x 45.
            sprite->setScale(kPictureSize / std::max(size.width, size.height));
            return sprite;
        }
    }
    if (look.mark) return DialogMark::create(*look.mark, kPictureSize);
    return nullptr;
}

}  // namespace

DialogBoxPtr DialogBox::create(const DialogTexts& texts, const DialogStyle& style) {
    auto dialog = std::make_shared<DialogBox>(texts, style);
    // The constructor only stores the texts and style; the nodes exist after build(). It appends
    // to m_buttons, so it must run once per dialog.
    dialog->build();
    return dialog;
}

DialogBox::DialogBox(DialogTexts texts, DialogStyle style)
    : m_texts(std::move(texts)), m_style(std::move(style)) {}

void DialogBox::build() {
    engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    m_backdrop = engine::LayerColor::create(kBackdrop, screen.width, screen.height);
    addChild(m_backdrop, 0);

    // A screen 640 wide gives the full 560 panel with 496 inside the padding; one 480 wide gives
    // 408 and 344.
    float panelWidth = std::min(kMaxPanelWidth, screen.width - 2 * kScreenMargin);
    float inner = panelWidth - 2 * kPadding;

    engine::LabelPtr title, message;
    if (!m_texts.title.empty()) {
        // The label gets the inner width and no fixed height; the height it ends up with is read
        // back below to size the panel.
        title = engine::Label::create(engine::tr(m_texts.title), kTitleFont, kTitleSize, {inner, 0},
                                      engine::TextHAlignment::Center);
        title->setColor(kTitleColor);
    }
    if (!m_texts.message.empty()) {
        message = engine::Label::create(engine::tr(m_texts.message), kMessageFont, kMessageSize, {inner, 0},
                                        engine::TextHAlignment::Center);
        message->setColor(kMessageColor);
    }

    // Each button's words, picture and share of the row.
    const int count = static_cast<int>(m_texts.buttons.size());
    for (int i = 0; i < count; ++i) {
        // The style may list fewer buttons than there are answers; the rest take the default look.
        const DialogStyle::Button look = i < static_cast<int>(m_style.buttons.size())
                                             ? m_style.buttons[static_cast<size_t>(i)]
                                             : DialogStyle::Button{};
        Button b;
        // Made without a wrapping width, so the measured text width can decide between a row and a
        // stack and, later, how far to shrink the words.
        b.label = engine::Label::create(engine::tr(m_texts.buttons[static_cast<size_t>(i)]), kButtonFont,
                                        kButtonTextSize);
        b.label->setColor(kButtonTextColor);
        b.picture = makePicture(look);
        b.fill = look.quiet ? kButtonQuiet : kButton;
        m_buttons.push_back(b);
    }
    auto weightOf = [this](int i) {
        // The floor of 0.1 keeps a zero or negative weight from giving a button no width or making
        // the sum of weights zero.
        return i < static_cast<int>(m_style.buttons.size())
                   ? std::max(0.1f, m_style.buttons[static_cast<size_t>(i)].weight)
                   : 1.0f;
    };
    auto contentWidth = [this](int i) {
        const Button& b = m_buttons[static_cast<size_t>(i)];
        return b.label->getTextSize().width + (b.picture ? kPictureSize + kPictureGap : 0);
    };
    const std::vector<int> order = screenOrder(m_style.screenOrder, count);

    // Side by side when there are few and every button's contents fit its share.
    float weights = 0;
    for (int i = 0; i < count; ++i) weights += weightOf(i);
    // The gaps come off before the weights divide the rest: 496 inside with two buttons leaves
    // 478, so equal weights get 239 each and weights 3 and 1 get 358.5 and 119.5.
    const float rowSpace = inner - kButtonGap * static_cast<float>(std::max(0, count - 1));
    auto rowWidth = [&](int i) { return rowSpace * weightOf(i) / weights; };
    const int columns = std::max(0, m_style.columns);
    // Three columns in 496 give (496 - 36) / 3, about 153.3 per cell; weights play no part in a
    // grid.
    const float cellWidth =
        columns > 0 ? (inner - kButtonGap * static_cast<float>(columns - 1)) / static_cast<float>(columns)
                    : 0;
    bool row = columns == 0 && count <= kMaxButtonsInRow;
    // One button that does not fit is enough to stack them all. A share of 239 holds contents up
    // to 211 wide.
    for (int i = 0; i < count && row; ++i) row = contentWidth(i) + 2 * kButtonTextMargin <= rowWidth(i);
    // Rows of buttons: one side by side, one per button stacked, or the grid's.
    const int rows = count == 0 ? 0 : row ? 1 : columns > 0 ? (count + columns - 1) / columns : count;
    // A grid's row count is rounded up, so 10 buttons in 3 columns need 4 rows, which are 4 * 92 +
    // 3 * 18 = 422 high.
    const float buttonsHeight =
        rows == 0 ? 0 : static_cast<float>(rows) * kButtonHeight + static_cast<float>(rows - 1) * kButtonGap;

    // The gap counts only when both texts are present. The placing code below steps down by the
    // same amounts, so change the two together.
    float textsHeight = (title ? title->getContentSize().height : 0) +
                        (message ? message->getContentSize().height : 0) + (title && message ? kTitleGap : 0);
    float panelHeight =
        kPadding + textsHeight + (count > 0 && textsHeight > 0 ? kButtonsGap : 0) + buttonsHeight + kPadding;

    m_panel = RoundedBox::create({panelWidth, panelHeight}, kPanelRadius, kPanel);
    m_panel->setOutline(kPanelOutline, 5);
    m_panel->setPosition((screen.width - panelWidth) / 2, (screen.height - panelHeight) / 2);
    addChild(m_panel, 1);

    // Top down inside the panel (its origin is the bottom-left corner).
    float y = panelHeight - kPadding;
    if (title) {
        // Labels are placed by their middle, so half the height is taken off before placing and
        // the other half after.
        y -= title->getContentSize().height / 2;
        title->setPosition(panelWidth / 2, y);
        y -= title->getContentSize().height / 2 + (message ? kTitleGap : 0);
        m_panel->addChild(title, 1);
    }
    if (message) {
        y -= message->getContentSize().height / 2;
        message->setPosition(panelWidth / 2, y);
        y -= message->getContentSize().height / 2;
        m_panel->addChild(message, 1);
    }
    // Moves along only in a row, is worked out anew for each grid cell, and stays at the left
    // padding for stacked buttons.
    float x = kPadding;
    for (int slot = 0; slot < count; ++slot) {
        // The slot is the place on screen and i the answer number. m_buttons keeps answer order,
        // so buttonAt() and setPressed() speak in answer numbers whatever the screen order.
        const int i = order[static_cast<size_t>(slot)];
        Button& b = m_buttons[static_cast<size_t>(i)];
        const float width = row ? rowWidth(i) : columns > 0 ? cellWidth : inner;
        b.box = RoundedBox::create({width, kButtonHeight}, kButtonRadius, b.fill);
        b.box->setOutline(kButtonOutline, 3);
        // The screen row this button stands in, counted from the top.
        const int rowFromTop = row ? 0 : columns > 0 ? slot / columns : slot;
        // Heights count up from the panel's bottom while rows count from the top: with 4 rows the
        // first stands at 32 + 3 * 110 = 362 and the last at 32.
        const float by = kPadding + static_cast<float>(rows - 1 - rowFromTop) * (kButtonHeight + kButtonGap);
        // In 3 columns slot 4 lands in the second row, second column.
        if (columns > 0) x = kPadding + static_cast<float>(slot % columns) * (cellWidth + kButtonGap);
        b.box->setPosition(x, by);
        if (row) x += width + kButtonGap;
        // Words too wide for a grid cell or a stacked button are drawn smaller.
        const float pictureWidth = b.picture ? kPictureSize + kPictureGap : 0;
        // In a row the fit test above has already ensured that the words fit, so only grid cells
        // and stacked buttons can shrink them.
        const float room = width - 2 * kButtonTextMargin - pictureWidth;
        const float textWidth = b.label->getTextSize().width;
        // Words are never enlarged: 250 of text in a room of 200 is scaled by 0.8, and 150 stays
        // at 1. An empty label is not divided by its zero width.
        const float textScale = textWidth > room && textWidth > 0 ? room / textWidth : 1.0f;
        b.label->setScale(textScale);
        // Picture and words centred together, the picture first.
        float left = (width - pictureWidth - textWidth * textScale) / 2;
        // For a 239 wide button with a picture and 100 of text, left starts at (239 - 70 - 100) /
        // 2 = 34.5; the picture is centred at 64.5 and the words at 154.5.
        if (b.picture) {
            b.picture->setPosition(left + kPictureSize / 2, kButtonHeight / 2);
            b.box->addChild(b.picture, 1);
            left += pictureWidth;
        }
        b.label->setPosition(left + textWidth * textScale / 2, kButtonHeight / 2);
        b.box->addChild(b.label, 1);
        m_panel->addChild(b.box, 2);
    }
}

int DialogBox::buttonAt(engine::Vec2 worldPoint) const {
    // The point is converted into each box's own space, so the panel's position needs no separate
    // handling. The test is a plain rectangle: the cut-off corners count as the button, the gaps
    // between buttons do not.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const auto& box = m_buttons[i].box;
        engine::Vec2 local = box->convertToNodeSpace(worldPoint);
        engine::Rect area{{0, 0}, box->getContentSize()};
        if (area.containsPoint(local)) return static_cast<int>(i);
    }
    return -1;
}

engine::Vec2 DialogBox::buttonCenter(int index) const {
    // The checked at() throws std::out_of_range for a bad index; -1 turns into a huge size_t and
    // is caught too. buttonSize() and buttonPicture() do the same.
    const auto& box = m_buttons.at(static_cast<size_t>(index)).box;
    engine::Size size = box->getContentSize();
    return box->convertToWorldSpace({size.width / 2, size.height / 2});
}

engine::Size DialogBox::buttonSize(int index) const {
    return m_buttons.at(static_cast<size_t>(index)).box->getContentSize();
}

engine::Node* DialogBox::buttonPicture(int index) const {
    return m_buttons.at(static_cast<size_t>(index)).picture.get();
}

void DialogBox::setPressed(int index) {
    // Repeated calls while a finger moves over the same button end here without touching the
    // fills.
    if (index == m_pressed) return;
    if (m_pressed >= 0)
        m_buttons[static_cast<size_t>(m_pressed)].box->setFill(
            m_buttons[static_cast<size_t>(m_pressed)].fill);
    // An index outside the buttons is stored as -1, so m_pressed can be used unchecked by the next
    // call. Both looks are derived from the stored fill, so repeated presses do not darken a
    // button further.
    m_pressed = index >= 0 && index < static_cast<int>(m_buttons.size()) ? index : -1;
    if (m_pressed >= 0)
        m_buttons[static_cast<size_t>(m_pressed)].box->setFill(
            pressedLook(m_buttons[static_cast<size_t>(m_pressed)].fill));
}
