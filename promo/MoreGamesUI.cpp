// SPDX-License-Identifier: MIT
#include "promo/MoreGamesUI.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/Translation.h"
#include "env/routes.h"
#include "promo/MoreGamesData.h"
#include "services/Utils.h"

namespace {

// Drives the button with two timers. The check timer polls the catalogue until it is ready, then
// cancels itself and starts the turn, whose own timer moves on to another icon at each interval. A
// step of the turn picks an app, has its icon decoded in the background and puts it on the button
// from the callback; a failed icon passes the step on to the next app. The try count, the request
// number and the set of unusable apps are members because a step can span several callbacks.
const char* const kNormal = "normal";

/// The catalogue's "apps", or an empty list.
nlohmann::json appsOf(const MoreGamesData* data) {
    if (!data) return nlohmann::json::array();
    nlohmann::json document = data->getData();
    if (!document.is_object()) return nlohmann::json::array();
    auto apps = document.find("apps");
    if (apps == document.end() || !apps->is_array()) return nlohmann::json::array();
    // getData returns a copy, so the list is moved out of this local document and the catalogue
    // keeps its own.
    return std::move(*apps);
}

/// The app's cached icon file, or "" when the app has none or the file is gone.
std::string iconFileOf(const nlohmann::json& app) {
    if (!app.is_object()) return "";
    auto file = app.find("icon_file");
    if (file == app.end() || !file->is_string()) return "";
    const std::string path = file->get<std::string>();
    if (path.empty() || !engine::FileUtils::getInstance().isFileExist(path)) return "";
    return path;
}

}  // namespace

MoreGamesButton::MoreGamesButton(std::shared_ptr<MoreGamesData> moreGamesData,
                                 std::optional<bool> hideBannerAdOnPopup, float checkInterval,
                                 float revolveInterval)
    : m_data(std::move(moreGamesData)),
      m_hideBannerAdOnPopup(hideBannerAdOnPopup),
      m_checkInterval(checkInterval),
      m_revolveInterval(revolveInterval) {
    touchSound = kTouchSound;
    minClickInterval = 1.0f;
    // The click comes when the finger lifts, not at the end of the press bounce.
    doClickHandlerOnTouchEnded = true;
    clickHandler = [](ButtonLayer* sender) {
        if (auto* button = dynamic_cast<MoreGamesButton*>(sender)) button->onClick();
    };
}

// --- Waiting for the catalogue ---

bool MoreGamesButton::checkMoreGamesData() {
    if (!m_data) return false;
    // A refresh starts here only after a failure; a catalogue that was never refreshed has no
    // error and just answers false. With a retry delay of 12 s and a check every 3 s, the checks
    // in between do nothing.
    if (m_data->isReady()) return true;
    // After a failure the catalogue waits longer before each new try.
    if (m_data->hasError() && !m_data->isRefreshing() && m_data->isRetryDue()) m_data->refresh();
    return false;
}

void MoreGamesButton::onEnter() {
    // A replacement that ran stands in for the whole entry, the base class's part and the check
    // timer included.
    if (runReplacement(&Replacements::onEnter)) return;
    ButtonLayer::onEnter();
    schedule(
        [this](float) {
            const bool ready = checkMoreGamesData();
            engine::logMessage("check More Games data ready -- %s", ready ? "true" : "false");
            // m_revolving keeps later checks from restarting a turn already under way. With the
            // default intervals, a restart every 3 s would cancel the 5 s timer before it fired
            // and change the icon at each check instead.
            if (!ready) {
                // The icons that arrived before a failure are shown meanwhile.
                if (!m_revolving && m_data && !m_data->getShownApps().empty()) revolveMoreGamesIcons();
                return;
            }
            unschedule(kCheckTimer);
            revolveMoreGamesIcons();
        },
        m_checkInterval, kCheckTimer);
}

void MoreGamesButton::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    // onEnter schedules the check again, so a button that leaves and comes back polls anew even if
    // the catalogue was ready before.
    unschedule(kCheckTimer);
    ButtonLayer::onExit();
}

// --- The icons in turn ---

void MoreGamesButton::revolveMoreGamesIcons() {
    // Made once and kept hidden until an icon shows. showIcon uses the shadow without a null
    // check, so it has to exist before the first step.
    if (!m_shadow) {
        m_shadow = engine::Sprite::create(kShadowImage);
        const engine::Size& size = getContentSize();
        m_shadow->setPosition(size.width / 2, size.height / 2);
        m_shadow->setVisible(false);
        addChild(m_shadow, kShadowZ);
    }
    // The turn can start a second time, when the catalogue becomes ready after a failure's icons
    // were shown; dropping the old timer leaves one running, with a full interval ahead.
    unschedule(kRevolveTimer);
    m_revolving = true;
    showNextIcon();
    schedule([this](float) { showNextIcon(); }, m_revolveInterval, kRevolveTimer);
}

nlohmann::json MoreGamesButton::turnApps() const {
    if (!m_data) return nlohmann::json::array();
    if (m_data->isReady()) return appsOf(m_data.get());
    return m_data->getShownApps();
}

void MoreGamesButton::showNextIcon() {
    // One try per app, shared by every callback of this step, so a list without a usable icon ends
    // in the plain image instead of going round forever.
    m_triesLeft = static_cast<int>(turnApps().size());
    tryNextIcon();
}

void MoreGamesButton::tryNextIcon() {
    const nlohmann::json apps = turnApps();
    const int count = static_cast<int>(apps.size());
    // The next app in line whose icon loads; one round at most.
    while (m_triesLeft > 0) {
        --m_triesLeft;
        // Positions count from 1 and wrap: with 3 apps the turn goes 1, 2, 3, 1. If the list has
        // shrunk to 2 while the position is 3, it also starts over at 1.
        const int index = m_currentAppIndex && *m_currentAppIndex < count ? *m_currentAppIndex + 1 : 1;
        m_currentAppIndex = index;
        // A skipped app still spends its try.
        if (m_unusableApps.count(index)) continue;
        const std::string file = iconFileOf(apps[static_cast<std::size_t>(index - 1)]);
        if (file.empty()) {
            m_unusableApps.insert(index);
            continue;
        }
        // Decoded on the background workers: a large icon holds up no frame.
        const unsigned request = ++m_iconRequest;
        // The decode may outlast the button, so the callback holds it weakly. The request number
        // settles overlaps: if request 7 answers after request 8 was made, its icon is dropped and
        // cannot replace the newer one.
        std::weak_ptr<Layer> weakSelf = getSharedLayer();
        engine::TextureCache::getInstance().addImageAsync(
            file, kMaxIconSide, [weakSelf, request, index, file](const engine::ImagePtr& image) {
                auto self = std::static_pointer_cast<MoreGamesButton>(weakSelf.lock());
                if (!self || request != self->m_iconRequest) return;  // gone, or a later turn asked meanwhile
                // showIcon divides by the icon's size, so an image without width or height counts
                // as failed.
                if (image && image->getWidth() > 0 && image->getHeight() > 0) {
                    self->showIcon(file);
                    return;
                }
                self->m_unusableApps.insert(index);
                // Goes on with the tries left over, not with a new round.
                self->tryNextIcon();
            });
        return;
    }
    showPlainImage();
}

void MoreGamesButton::showIcon(const std::string& file) {
    engine::SpritePtr icon = engine::Sprite::create(file);  // decoded and cached already
    const engine::Size& button = getContentSize();
    const engine::Size& own = icon->getContentSize();
    // Each direction is scaled by itself: a 180-pixel side on a button side of 100 gives 0.9 * 100
    // / 180 = 0.5. An icon of another shape is therefore stretched to the button's.
    const float sx = kIconFill * button.width / own.width;
    const float sy = kIconFill * button.height / own.height;
    icon->setScaleX(sx);
    icon->setScaleY(sy);
    setStateSprite(icon, kNormal);  // at the old image's place; the button keeps its size
    m_showingIcon = true;
    m_shadow->setScaleX(sx);
    m_shadow->setScaleY(sy);
    m_shadow->setVisible(true);
}

void MoreGamesButton::showPlainImage() {
    if (m_shadow) m_shadow->setVisible(false);
    if (!m_showingIcon) return;  // the button's image stays as it is
    setStateSprite(kImage, kNormal);
    m_showingIcon = false;
}

// --- The click ---

Layer* MoreGamesButton::topMostLayer() {
    // Starts from the button itself, so the result is never null; the walk ends at the first
    // parent that is not a Layer.
    Layer* layer = this;
    while (auto* parent = dynamic_cast<Layer*>(layer->getParent())) layer = parent;
    return layer;
}

void MoreGamesButton::onClick() {
    // Icons kept from before a failure may be turning, yet the page opens only for a ready
    // catalogue.
    if (m_data && m_data->isReady()) {
        routes::showPopup(routes::moreGamesPopup(m_data), topMostLayer(), m_hideBannerAdOnPopup);
        return;
    }
    Utils::sharedUtils()->messageBox(
        {N_("More Games"), N_("Downloading More Games! Please try again later."), {N_("Ok")}}, [] {});
}

// --- Creation ---

namespace MoreGamesUI {

MoreGamesButtonPtr createButton(std::shared_ptr<MoreGamesData> moreGamesData,
                                std::optional<bool> hideBannerAdOnPopup, std::optional<float> checkInterval,
                                std::optional<float> revolveInterval) {
    // Each interval falls back by itself: a check interval of 10 with no turn interval gives 10
    // and 5 seconds.
    auto button =
        std::make_shared<MoreGamesButton>(std::move(moreGamesData), hideBannerAdOnPopup,
                                          checkInterval.value_or(MoreGamesButton::kDefaultCheckInterval),
                                          revolveInterval.value_or(MoreGamesButton::kDefaultRevolveInterval));
    button->setStateSprite(MoreGamesButton::kImage, kNormal);
    button->setState(kNormal);
    return button;
}

}  // namespace MoreGamesUI
