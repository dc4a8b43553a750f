#include "services/DialogBox.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Translation.h"

namespace {

// Look of the dialogs: a soft pink card, deep pink title, pink buttons.
constexpr engine::Color4B kBackdrop{20, 10, 30, 150};
constexpr engine::Color4B kPanel{255, 248, 251, 255};
constexpr engine::Color4B kPanelOutline{236, 120, 170, 255};
constexpr engine::Color4B kButton{238, 98, 152, 255};
constexpr engine::Color4B kButtonPressed{190, 60, 112, 255};
constexpr engine::Color4B kButtonOutline{255, 255, 255, 120};
constexpr engine::Color3B kTitleColor{196, 40, 110};
constexpr engine::Color3B kMessageColor{70, 56, 72};
constexpr engine::Color3B kButtonTextColor{255, 255, 255};

constexpr const char* kTitleFont = "DejaVu Sans Bold";
constexpr const char* kMessageFont = "DejaVu Sans";
constexpr const char* kButtonFont = "DejaVu Sans Bold";
constexpr float kTitleSize = 36;
constexpr float kMessageSize = 28;
constexpr float kButtonTextSize = 30;

constexpr float kMaxPanelWidth = 540;
constexpr float kScreenMargin = 40;
constexpr float kPadding = 34;
constexpr float kTitleGap = 18;    // between title and message
constexpr float kButtonsGap = 34;  // between the texts and the buttons
constexpr float kButtonHeight = 78;
constexpr float kButtonGap = 18;
constexpr float kButtonTextMargin = 16;  // a row's button must leave this much around its text
constexpr int kMaxButtonsInRow = 3;
constexpr float kPanelRadius = 28;
constexpr float kButtonRadius = 20;

}  // namespace

DialogBoxPtr DialogBox::create(const DialogTexts& texts) {
    auto dialog = std::make_shared<DialogBox>(texts);
    dialog->build();
    return dialog;
}

DialogBox::DialogBox(DialogTexts texts) : m_texts(std::move(texts)) {}

void DialogBox::build() {
    engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    m_backdrop = engine::LayerColor::create(kBackdrop, screen.width, screen.height);
    addChild(m_backdrop, 0);

    float panelWidth = std::min(kMaxPanelWidth, screen.width - 2 * kScreenMargin);
    float inner = panelWidth - 2 * kPadding;

    engine::LabelPtr title, message;
    if (!m_texts.title.empty()) {
        title = engine::Label::create(engine::tr(m_texts.title), kTitleFont, kTitleSize, {inner, 0},
                                      engine::TextHAlignment::Center);
        title->setColor(kTitleColor);
    }
    if (!m_texts.message.empty()) {
        message = engine::Label::create(engine::tr(m_texts.message), kMessageFont, kMessageSize, {inner, 0},
                                        engine::TextHAlignment::Center);
        message->setColor(kMessageColor);
    }

    // Buttons go side by side when there are few and every text fits its share.
    int count = static_cast<int>(m_texts.buttons.size());
    std::vector<engine::LabelPtr> labels;
    float widest = 0;
    for (const auto& text : m_texts.buttons) {
        labels.push_back(engine::Label::create(engine::tr(text), kButtonFont, kButtonTextSize));
        labels.back()->setColor(kButtonTextColor);
        widest = std::max(widest, labels.back()->getTextSize().width);
    }
    float rowWidth = count > 0 ? (inner - kButtonGap * (count - 1)) / count : inner;
    bool row = count <= kMaxButtonsInRow && widest + 2 * kButtonTextMargin <= rowWidth;
    float buttonWidth = row ? rowWidth : inner;
    float buttonsHeight = count == 0 ? 0
                          : row      ? kButtonHeight
                                     : count * kButtonHeight + (count - 1) * kButtonGap;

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
    for (int i = 0; i < count; ++i) {
        auto box = RoundedBox::create({buttonWidth, kButtonHeight}, kButtonRadius, kButton);
        box->setOutline(kButtonOutline, 3);
        float x = kPadding + (row ? i * (buttonWidth + kButtonGap) : 0);
        float by = kPadding + (row ? 0 : (count - 1 - i) * (kButtonHeight + kButtonGap));
        box->setPosition(x, by);
        labels[i]->setPosition(buttonWidth / 2, kButtonHeight / 2);
        box->addChild(labels[i], 1);
        m_panel->addChild(box, 2);
        m_buttons.push_back({box, labels[i]});
    }
}

int DialogBox::buttonAt(engine::Vec2 worldPoint) const {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const auto& box = m_buttons[i].box;
        engine::Vec2 local = box->convertToNodeSpace(worldPoint);
        engine::Rect area{{0, 0}, box->getContentSize()};
        if (area.containsPoint(local)) return static_cast<int>(i);
    }
    return -1;
}

engine::Vec2 DialogBox::buttonCenter(int index) const {
    const auto& box = m_buttons.at(static_cast<size_t>(index)).box;
    engine::Size size = box->getContentSize();
    return box->convertToWorldSpace({size.width / 2, size.height / 2});
}

void DialogBox::setPressed(int index) {
    if (index == m_pressed) return;
    if (m_pressed >= 0) m_buttons[m_pressed].box->setFill(kButton);
    m_pressed = index >= 0 && index < static_cast<int>(m_buttons.size()) ? index : -1;
    if (m_pressed >= 0) m_buttons[m_pressed].box->setFill(kButtonPressed);
}
