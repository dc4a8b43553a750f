// SPDX-License-Identifier: MIT
#include "content/config_popup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Translation.h"
#include "env/common.h"
#include "promo/MoreGamesData.h"
#include "promo/MoreGamesUI.h"
#include "services/AdsPopupManager.h"
#include "services/Utils.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/LayerOrder.h"
#include "toolkit/ScrollLayer.h"

namespace config_popup {

namespace {

constexpr const char* kCloseSound = "sfx/common/share close.mp3";
constexpr const char* kClickSound = "sfx/common/bottom icon click.mp3";
// Time between a dismissal and the removal, so that the popup is not taken down from inside the
// click handler of its own close button.
constexpr float kDismissDelay = 0.1f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalf = 0.1f;
// Shared by three waits: before the store opens, before an app's link opens, and between "Ok" and
// the dismissal of the save popup.
constexpr float kLaterDelay = 0.2f;
// After a saved photo both timers run on the same popup node, the later one starting the dismiss
// one, so they carry different keys.
constexpr const char* kDismissKey = "popup dismiss";
constexpr const char* kLaterKey = "popup later";

/// Places `child` with the lower-left corner of its unscaled box at (x, y) of `parent`.
void placeAt(engine::Node& parent, const engine::NodePtr& child, float x, float y, int z, int tag = -1) {
    const engine::Size& size = child->getContentSize();
    const engine::Vec2& anchor = child->getAnchorPoint();
    // A node's position is where its anchor lies, so the anchor's share of the size is added: a
    // child 100 wide with anchor 0.5 placed at x = 20 gets position 70.
    child->setPosition(x + size.width * anchor.x, y + size.height * anchor.y);
    parent.addChild(child, z, tag);
}

/// Puts the centre of `node` at `centre` of its parent, whatever its anchor.
void centreAt(engine::Node& node, engine::Vec2 centre) {
    const engine::Size& size = node.getContentSize();
    const engine::Vec2& anchor = node.getAnchorPoint();
    // With anchor 0.5 the correction vanishes. A node 200 wide with anchor 0 centred on x = 320
    // gets 320 - 100 = 220.
    node.setPosition(centre.x + (anchor.x - 0.5f) * size.width, centre.y + (anchor.y - 0.5f) * size.height);
}

// The result is in the node's own coordinates, so it suits placing children of `node`, not the
// node itself.
engine::Vec2 middleOf(const engine::Node& node) {
    return {node.getContentSize().width / 2, node.getContentSize().height / 2};
}

// The button comes back unattached: the caller still has to add it to a parent and register it in
// a touch chain.
ButtonLayerPtr makeButton(const std::string& image, const char* sound, int priority) {
    ButtonLayerPtr button = ButtonLayer::create(image);
    button->touchSound = sound;
    button->setTouchPriority(priority);
    return button;
}

/// A button (on `parent`, in its chain) whose click dismisses the popup.
void addCloseButton(Layer& parent, const std::string& image, engine::Vec2 at, int priority,
                    const routes::Dismiss& dismiss) {
    ButtonLayerPtr close = makeButton(image, kCloseSound, priority);
    // The handler keeps its own copy of the dismiss function. That copy reaches the popup only
    // through weak pointers, so the button does not keep its own popup alive.
    close->clickHandler = [dismiss](ButtonLayer*) {
        // A builder may be given an empty function; the button then only plays its sound.
        if (dismiss) dismiss();
    };
    placeAt(parent, close, at.x, at.y, 2, kTagClose);
    parent.addToTouchResponders(close);
}

/// A panel image centred on the popup and standing in its chain.
SpriteLayerPtr addPanel(Layer& popup, const std::string& image, int z) {
    SpriteLayerPtr panel = SpriteLayer::create(image);
    centreAt(*panel, middleOf(popup));
    popup.addChild(panel, z, kTagPanel);
    // Buttons placed on the panel register with the panel, so they are reached through the popup's
    // chain and then the panel's.
    popup.addToTouchResponders(panel);
    return panel;
}

bool isTablet() {
    return __G__iOSValue2(false, true);
}

// --- Showing and dismissing ---

/// What the dismiss function of one shown popup knows; it holds nothing strongly.
struct Shown {
    // A strong pointer here would close a ring: popup, close button, click handler, dismiss
    // function, this record, popup.
    std::weak_ptr<Layer> popup;
    // May expire before the dismiss timer fires; closeNow then skips the touch chain and still
    // removes the popup.
    std::weak_ptr<Layer> parent;
    // True when showPopup hid the banner, which obliges closeNow to show it again.
    bool hideBanner = false;
    bool dismissed = false;
};

void closeNow(const std::shared_ptr<Shown>& shown) {
    // The locked pointer also keeps the popup alive to the end of this function, although
    // removeFromParent gives up the parent's hold on it.
    LayerPtr popup = shown->popup.lock();
    if (!popup) return;
    if (LayerPtr parent = shown->parent.lock()) parent->removeFromTouchResponders(popup);
    popup->removeFromParent(true);
    if (shown->hideBanner) AdsPopupManager::sharedManager()->showBannerAd();
}

routes::Dismiss dismissFunction(const std::shared_ptr<Shown>& shown) {
    return [shown] {
        // Once: a close tapped twice within its bounce or a late answer finds it done.
        if (shown->dismissed) return;
        // Empty while the builder is still running. A dismissal at that point does nothing and
        // does not use up the single permitted one, because the flag is set only below.
        LayerPtr popup = shown->popup.lock();
        if (!popup) return;
        shown->dismissed = true;
        // The timer is handed the record, not the popup, so closeNow has to lock the popup again
        // and copes with one that went during the delay.
        popup->scheduleOnce([shown](float) { closeNow(shown); }, kDismissDelay, kDismissKey);
    };
}

// --- Rate us ---

/// An identifier of zeros only stands in for one the store has not given yet.
bool isPlaceholderId(const std::string& id) {
    return id.find_first_not_of('0') == std::string::npos;
}

void rateNow() {
    const std::string id = __G__AppStoreID;
    switch (engine::Application::getInstance().getTargetPlatform()) {
        case engine::Platform::Android:
            engine::logMessage("Rate us: handing over to Google Play");
            Utils::sharedUtils()->rateUsGP();
            return;
        case engine::Platform::Desktop:
            // The desktop game has no store page of its own to open.
            engine::logMessage("Rate us: no store page on the desktop");
            return;
        case engine::Platform::IPhone:
        case engine::Platform::IPad:
            break;
    }
    if (isPlaceholderId(id)) {
        engine::logMessage("Rate us: no App Store id is configured, nothing to open");
        return;
    }
    std::string url = reviewURL(id);
    engine::logMessage("Rate us: opening %s", url.c_str());
    Utils::sharedUtils()->openURL(url);
}

// --- Save image ---

/// One save at a time: from the press until the album answered (and, after
/// a success, for good: the popup closes after "Ok").
struct SaveState {
    // True between handing the file to the album and its answer. A failed answer clears it, which
    // allows another try.
    bool pending = false;
    bool saved = false;
    // Lets only the first answer of the message box start the closing timer.
    bool okPressed = false;
};

/// Where the message after a save says the photo went: the desktop keeps its
/// photos in the Pictures folder, the devices in their Camera Roll.
const char* savedMessage() {
    return engine::Application::getInstance().getTargetPlatform() == engine::Platform::Desktop
               ? N_("Your image was saved to your Pictures folder!")
               : N_("Your image was saved to your Camera Roll!");
}

/// Tells the player that the photo is not in the album; the reason is in the log.
void showSaveFailed() {
    Utils::sharedUtils()->messageBox(
        DialogTexts{N_("Photo"), N_("The photo could not be saved."), {N_("Ok")}}, nullptr);
}

void onSaveClick(const std::weak_ptr<Layer>& weakPopup, const std::weak_ptr<engine::Node>& weakPhoto,
                 const std::shared_ptr<SaveState>& state, const routes::Dismiss& dismiss) {
    if (state->pending || state->saved) return;
    std::shared_ptr<engine::Node> photo = weakPhoto.lock();
    if (!photo) return;
    std::shared_ptr<const engine::Image> image = __G__renderImage(*photo);
    if (!image) {
        engine::logMessage("Save image: the photo could not be drawn");
        showSaveFailed();
        return;
    }
    state->pending = true;
    Utils::sharedUtils()->saveImageToPhotosAlbum(
        *image, [weakPopup, state, dismiss](const std::string& event) {
            if (!state->pending) return;
            state->pending = false;
            if (!weakPopup.lock()) return;  // the popup or its scene went meanwhile
            if (event != "saveToPhotosAlbumSuccess") {
                showSaveFailed();  // the player may press save again
                return;
            }
            state->saved = true;
            DialogTexts texts{N_("Photo Saved!"), savedMessage(), {N_("Ok")}};
            Utils::sharedUtils()->messageBox(texts, [weakPopup, state, dismiss] {
                if (state->okPressed) return;
                state->okPressed = true;
                LayerPtr popup = weakPopup.lock();
                if (!popup) return;
                popup->scheduleOnce(
                    [dismiss](float) {
                        if (dismiss) dismiss();
                    },
                    kLaterDelay, kLaterKey);
            });
        });
}

// --- More Games ---

/// Cells of the More Games page built with the page: more than its view
/// shows at once (five of 180 points in 830); the rest follow in frames.
constexpr int kCellsAtOnce = 6;
constexpr int kCellsPerFrame = 4;
constexpr const char* kBuildKey = "MoreGames.build";

struct ListSpec {
    // Space left above each item, the topmost included; the lowest item starts at the container's
    // bottom edge.
    float gap = 30;
    // Sideways shift of the items from the middle of the view.
    float centreOffset = 0;
};

/// The page's list: a vertical scroll layer without pages whose items stack
/// upwards (the first added lies lowest), opened at its top end.
ScrollLayerPtr createList(engine::Size size) {
    ScrollLayerPtr list = ScrollLayer::create();
    list->setContentSize(size);
    list->paginated = false;
    list->direction = SCROLL_DIRECTION_VERTICAL;
    list->setupScroll();
    return list;
}

/// Places cell `number` (1-based, from the top) of a list of `count` cells
/// of `cellHeight`: the first lies highest, a gap above each.
void addToList(ScrollLayer& list, const LayerPtr& item, int number, int count, float cellHeight,
               const ListSpec& spec) {
    const engine::Size view = list.getContentSize();
    const float pitch = cellHeight + spec.gap;
    const float totalHeight = pitch * static_cast<float>(count);
    const float top = totalHeight - pitch * static_cast<float>(number - 1);
    centreAt(*item, {view.width / 2 + spec.centreOffset, top - spec.gap - cellHeight / 2});
    list.container->addChild(item, 1, number);
    list.container->addToTouchResponders(item);
}

/// Gives the list's container the height of `count` cells and opens it at its top.
void sizeList(ScrollLayer& list, int count, float cellHeight, const ListSpec& spec) {
    const engine::Size view = list.getContentSize();
    const float totalHeight = (cellHeight + spec.gap) * static_cast<float>(count);
    list.container->setContentSize({list.container->getContentSize().width, totalHeight});
    list.setContentOffset({0, view.height - totalHeight});
}

std::string textOf(const nlohmann::json& app, const char* key) {
    auto it = app.find(key);
    // A missing key or a value of another type gives an empty string, where get would throw on the
    // wrong type. Callers therefore need to test only for empty.
    return it != app.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The ping and the link are independent: either may be empty, and the ping's result is ignored, so
// a failed ping does not stop the link from opening. `number` serves only the log.
void onFreeClick(int number, const std::string& clickCallback, const std::string& url, ButtonLayer* button) {
    engine::logMessage("button %d clicked", number);
    if (!clickCallback.empty()) {
        // A private bridge for the ping; its call-back holds it until the request completes.
        std::shared_ptr<Utils> utils = Utils::create();
        utils->httpGet(clickCallback,
                       [utils](int, const std::string&, const std::string&) { utils->release(); });
    }
    if (!url.empty() && button) {
        // The link is captured by value because the caller's string may be gone when the timer
        // fires.
        button->scheduleOnce([url](float) { Utils::sharedUtils()->openURL(url); }, kLaterDelay, kLaterKey);
    }
}

constexpr float kNameHeight = 96;

/// The app's name in the box beside an icon of `iconSize` (nothing but the
/// name's height when there is no icon).
void placeName(SpriteLayer& cell, const std::string& text, engine::Size iconSize) {
    const engine::Size cellSize = cell.getContentSize();
    const float iconTop = (cellSize.height + iconSize.height) / 2 + 7;
    const engine::Size box{cellSize.width - iconSize.width - 60, kNameHeight};
    if (engine::NodePtr old = cell.getChildByTag(kTagName)) cell.removeChild(old, true);
    engine::LabelPtr name = engine::Label::create(text, "Helvetica", 32, box, engine::TextHAlignment::Left,
                                                  engine::TextVAlignment::Top);
    name->setColor({0, 0, 0});
    placeAt(cell, name, 20 + iconSize.width + 20, iconTop - box.height, 3, kTagName);
}

/// The cell's icon with its shadow, once decoded; the name moves beside it.
void placeIcon(SpriteLayer& cell, const std::string& iconFile, const std::string& text) {
    engine::SpritePtr icon = engine::Sprite::create(iconFile);  // cached by now
    const engine::Size iconSize = icon->getContentSize();
    if (!(iconSize.width > 0)) return;
    const engine::Size cellSize = cell.getContentSize();
    placeAt(cell, icon, 20, (cellSize.height - iconSize.height) / 2 + 7, 2, kTagIcon);
    engine::SpritePtr shadow = engine::Sprite::create("moregames/6.png");
    shadow->setPosition(icon->getPosition());
    cell.addChild(shadow, 1, kTagShadow);
    placeName(cell, text, iconSize);
}

/// One app's cell: icon with its shadow, name, free button. An app without a
/// cached icon file gets neither icon nor shadow; its name takes the place an
/// icon as tall as the name box would leave. The icon is decoded on the
/// background workers and comes a frame or more later.
SpriteLayerPtr createCell(const nlohmann::json& app, int number) {
    const bool tablet = isTablet();
    SpriteLayerPtr cell =
        SpriteLayer::create(tablet ? "moregames/ZEB/ipad/entry.png" : "moregames/ZEB/iphone/entry.png");
    const engine::Size cellSize = cell->getContentSize();

    const std::string text = textOf(app, "name");
    placeName(*cell, text, {0, kNameHeight});
    const std::string iconFile = textOf(app, "icon_file");
    if (!iconFile.empty() && Utils::sharedUtils()->isFileExist(iconFile)) {
        std::weak_ptr<SpriteLayer> weakCell = cell;
        engine::TextureCache::getInstance().addImageAsync(
            iconFile, MoreGamesButton::kMaxIconSide,
            [weakCell, iconFile, text](const engine::ImagePtr& image) {
                SpriteLayerPtr owner = weakCell.lock();
                if (owner && image) placeIcon(*owner, iconFile, text);
            });
    }

    ButtonLayerPtr free =
        ButtonLayer::create(tablet ? "moregames/ZEB/ipad/free.png" : "moregames/ZEB/iphone/free.png");
    free->touchSound = kClickSound;
    free->clickHandler = [number, clickCallback = textOf(app, "click_callback"), url = textOf(app, "url")](
                             ButtonLayer* sender) { onFreeClick(number, clickCallback, url, sender); };
    // Right edge 20 points in from the cell's right edge, bottom 22 above its bottom.
    placeAt(*cell, free, cellSize.width - 20 - free->getContentSize().width, 22, 4, kTagFree);

    // A tap on the cell (the list's click path) presses the free button when it lies under the finger.
    std::weak_ptr<ButtonLayer> weakFree = free;
    cell->touchEndedHandler = [weakFree](Layer*, float x, float y) {
        ButtonLayerPtr button = weakFree.lock();
        if (!button) return;
        button->isTouchEnabled = true;
        if (!button->touchHit(x, y)) return;
        button->onTouchBegan(x, y);
        button->onTouchEnded(x, y);
    };
    return cell;
}

}  // namespace

// --- Showing a popup ---

void showPopup(const routes::PopupBuilder& build, engine::Node* parent,
               std::optional<bool> needHideBannerAd) {
    auto* parentLayer = dynamic_cast<Layer*>(parent);
    if (!build || !parentLayer) {
        engine::logMessage("showPopup: a popup needs a builder and a layer to show it over");
        return;
    }
    auto shown = std::make_shared<Shown>();
    shown->hideBanner =
        needHideBannerAd ? *needHideBannerAd : AdsPopupManager::sharedManager()->bannerIsShowing();
    routes::NodePtr node = build(dismissFunction(shown));
    LayerPtr popup = std::dynamic_pointer_cast<Layer>(node);
    if (!popup) {
        engine::logMessage("showPopup: the builder made no layer");
        return;
    }
    shown->popup = popup;
    shown->parent = parentLayer->getSharedLayer();

    centreAt(*popup, __G__canvasCenter);
    popup->setTouchPriority(kPopupPriority);
    parentLayer->addChild(popup, kPopupPriority);
    parentLayer->addToTouchResponders(popup);
    if (shown->hideBanner) AdsPopupManager::sharedManager()->hideBannerAd();
    popup->setScale(1.0f);
    popup->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseHalf, kPulseScale), engine::ScaleTo::create(kPulseHalf, 1.0f)}));
}

SpriteLayerPtr createFullScreenDarkLayer() {
    const engine::Size canvas = __G__canvasSize;
    // The popup's own box is the canvas, not the visible area, so its children are placed in
    // canvas coordinates on every screen.
    SpriteLayerPtr layer = SpriteLayer::create(canvas.width, canvas.height);
    // Centred on the canvas, the popup reaches from the canvas over the whole
    // visible area: the dark layer and the hit box both cover the bands beside
    // a letterboxed canvas, so nothing there reacts under the popup.
    engine::Size visible = __G__visibleSize;
    // If the visible area is smaller on either axis, the canvas size is used for both, so the dark
    // layer is never smaller than the canvas.
    if (visible.width < canvas.width || visible.height < canvas.height) visible = canvas;
    const engine::Vec2 shift{__G__visibleCenter.x - __G__canvasCenter.x,
                             __G__visibleCenter.y - __G__canvasCenter.y};
    // Guards the divisions. A canvas 640 wide in a visible width of 768 gives a hit scale of 1.2.
    if (canvas.width > 0 && canvas.height > 0) {
        layer->touchHitScaleX = visible.width / canvas.width;
        layer->touchHitScaleY = visible.height / canvas.height;
        layer->touchHitOffset = shift;
    }
    // An alpha of 153 out of 255 makes the black 60 percent opaque.
    engine::LayerColorPtr dark = engine::LayerColor::create({0, 0, 0, 153}, visible.width, visible.height);
    centreAt(*dark, {canvas.width / 2 + shift.x, canvas.height / 2 + shift.y});
    // The very low z keeps the dark layer behind everything a builder adds.
    layer->addChild(dark, -100);
    return layer;
}

// --- Rate us ---

std::string reviewURL(const std::string& appStoreId) {
    const engine::Platform platform = engine::Application::getInstance().getTargetPlatform();
    // The itms-apps scheme opens the App Store app directly and is known only on iOS; other
    // platforms get the https form of the same link.
    const bool ios = platform == engine::Platform::IPhone || platform == engine::Platform::IPad;
    return std::string(ios ? "itms-apps" : "https") +
           "://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" +
           appStoreId;
}

routes::NodePtr createRateUs(const routes::Dismiss& closeCallback) {
    SpriteLayerPtr popup = createFullScreenDarkLayer();
    SpriteLayerPtr panel = addPanel(*popup, "menu/rateus/ZEB/bg.png", 2);
    addCloseButton(*panel, "menu/rateus/ZEB/close.png", {-15, 618}, 1, closeCallback);

    ButtonLayerPtr rate = makeButton("menu/rateus/ZEB/rate.png", kClickSound, 1);
    rate->clickHandler = [](ButtonLayer* sender) {
        // The store opens a moment later; the popup stays open.
        sender->scheduleOnce([](float) { rateNow(); }, kLaterDelay, kLaterKey);
    };
    placeAt(*panel, rate, 140, 30, 3, kTagRate);
    panel->addToTouchResponders(rate);
    return popup;
}

// --- Save image ---

routes::NodePtr createSaveImage(const std::shared_ptr<engine::RenderTexture>& texture,
                                const routes::Dismiss& closeCallback) {
    SpriteLayerPtr popup = createFullScreenDarkLayer();
    const engine::Size size = popup->getContentSize();

    SpriteLayerPtr frame = SpriteLayer::create(
        __G__iOSValue<std::string>(std::string("menu/share/i4.png"), std::string("menu/share/i5.png"),
                                   std::string("menu/share/ipad.png")));
    const engine::Vec2 frameAt = __G__iOSValue<engine::Vec2>({24, 23}, {53, 83}, {31, 21});
    placeAt(*popup, frame, frameAt.x, frameAt.y, 1, kTagFrame);

    // The photo: the screenshot filling the canvas and the watermark over it.
    SpriteLayerPtr photo = SpriteLayer::create(size.width, size.height);
    if (texture && texture->getPixelWidth() > 0 && texture->getPixelHeight() > 0) {
        engine::SpritePtr shot = engine::Sprite::createWithImage(texture->newImage());
        // A picture at the screen's pixel resolution is shown at canvas size.
        shot->setScaleX(size.width / static_cast<float>(texture->getPixelWidth()));
        shot->setScaleY(size.height / static_cast<float>(texture->getPixelHeight()));
        shot->setPosition(middleOf(*photo));
        photo->addChild(shot, 1);
    }
    SpriteLayerPtr watermark = SpriteLayer::create("menu/share/3.png");
    watermark->setScale(0.8f);
    const engine::Size mark = watermark->getContentSize();
    watermark->setPosition(isTablet() ? engine::Vec2{450 + mark.width / 2, 5 + mark.height / 2}
                                      : engine::Vec2{330 + mark.width / 2, mark.height / 2});
    photo->addChild(watermark, 2);

    SpriteLayerPtr preview = SpriteLayer::create(size.width, size.height);
    photo->setPosition(middleOf(*preview));
    preview->addChild(photo, 0, kTagPhoto);
    preview->setScale(__G__iOSValue(0.80f, 477.0f / 640.0f, 0.80f));
    preview->setPosition(size.width / 2, size.height / 2 + 20.5f);
    popup->addChild(preview, 10, kTagPreview);

    const engine::Vec2 saveAt = __G__iOSValue<engine::Vec2>({457, 41}, {405, 100}, {569, 60});
    ButtonLayerPtr save = makeButton("menu/share/2.png", kClickSound, 1);
    std::weak_ptr<Layer> weakPopup = popup;
    std::weak_ptr<engine::Node> weakPhoto = photo;
    auto state = std::make_shared<SaveState>();
    save->clickHandler = [weakPopup, weakPhoto, state, closeCallback](ButtonLayer*) {
        onSaveClick(weakPopup, weakPhoto, state, closeCallback);
    };
    placeAt(*popup, save, saveAt.x, saveAt.y, 2, kTagSave);
    popup->addToTouchResponders(save);

    addCloseButton(*popup, "menu/share/1.png", __G__iOSValue<engine::Vec2>({3, 905}, {23, 1014}, {6, 960}), 1,
                   closeCallback);
    return popup;
}

// --- More Games ---

routes::NodePtr createMoreGames(const routes::Dismiss& closeCallback,
                                const std::shared_ptr<const MoreGamesListing>& moreGamesData) {
    const bool tablet = isTablet();
    SpriteLayerPtr popup = createFullScreenDarkLayer();
    SpriteLayerPtr panel =
        addPanel(*popup, tablet ? "moregames/ZEB/ipad/bg.png" : "moregames/ZEB/iphone/bg.png", 1);
    addCloseButton(*panel, "moregames/close.png", tablet ? engine::Vec2{50, 935} : engine::Vec2{-8, 800}, 10,
                   closeCallback);

    std::vector<nlohmann::json> apps;
    if (moreGamesData) {
        const nlohmann::json data = moreGamesData->getData();
        if (data.is_object() && data.contains("apps") && data["apps"].is_array())
            for (const nlohmann::json& app : data["apps"])
                if (app.is_object()) apps.push_back(app);
    }

    if (apps.empty()) {
        engine::LabelPtr soon =
            engine::Label::create(engine::tr(N_("Coming Soon...")), "Marker Felt", tablet ? 90.0f : 70.0f);
        soon->setColor({255, 255, 255});
        centreAt(*soon, middleOf(*panel));
        panel->addChild(soon, 2, kTagComingSoon);
        return popup;
    }

    ScrollLayerPtr list = createList(tablet ? engine::Size{588, 830} : engine::Size{520, 700});
    const ListSpec spec{};
    const int count = static_cast<int>(apps.size());
    // The cells the view shows at first are built at once, the others a few
    // in each following frame, so a long list holds up no frame.
    SpriteLayerPtr first = createCell(apps[0], 1);
    const float cellHeight = first->getContentSize().height;
    sizeList(*list, count, cellHeight, spec);
    addToList(*list, first, 1, count, cellHeight, spec);
    auto built = std::make_shared<int>(1);
    auto buildSome = [weakList = std::weak_ptr<ScrollLayer>(list), apps, count, cellHeight, spec,
                      built](int cells) {
        ScrollLayerPtr owner = weakList.lock();
        if (!owner) return;
        for (int made = 0; made < cells && *built < count; ++made) {
            ++*built;
            addToList(*owner, createCell(apps[static_cast<size_t>(*built - 1)], *built), *built, count,
                      cellHeight, spec);
        }
        if (*built >= count) owner->unschedule(kBuildKey);
    };
    buildSome(kCellsAtOnce - 1);
    if (*built < count) list->schedule([buildSome](float) { buildSome(kCellsPerFrame); }, 0, kBuildKey);
    const engine::Vec2 middle = middleOf(*panel);
    centreAt(*list, {middle.x, middle.y + 10});
    list->setTouchPriority(kItemPriority);
    panel->addChild(list, 2, kTagList);
    panel->addToTouchResponders(list);
    return popup;
}

// --- Routes ---

void installRoutes(routes::Slots& slots) {
    slots.showPopup = [](const routes::PopupBuilder& build, engine::Node* parent, std::optional<bool> hide) {
        showPopup(build, parent, hide);
    };
    slots.rateUsPopup = [] { return routes::PopupBuilder(createRateUs); };
    slots.saveImagePopup = [](const std::shared_ptr<engine::RenderTexture>& screenshot) {
        return routes::PopupBuilder(
            [screenshot](const routes::Dismiss& dismiss) { return createSaveImage(screenshot, dismiss); });
    };
    slots.moreGamesPopup = [](const std::shared_ptr<const MoreGamesListing>& catalogue) {
        return routes::PopupBuilder(
            [catalogue](const routes::Dismiss& dismiss) { return createMoreGames(dismiss, catalogue); });
    };
}

}  // namespace config_popup
