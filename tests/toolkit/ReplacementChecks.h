// SPDX-License-Identifier: MIT
// The check of per-instance replacement over classes and slots, shared by
// the toolkit's classes and the classes that higher layers derive from them:
// for every class and every slot that applies to it, the replacement runs,
// the class body does not, and the replacement can reach the class body by
// calling the same operation on its instance. A slot of a class's own adds a
// row to slotTable.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Actions.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "support/TestRoutes.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/LayoutEntry.h"
#include "toolkit/MenuLayer.h"
#include "toolkit/ScratchLayer.h"
#include "toolkit/ScrollLayer.h"
#include "toolkit/SpriteLayer.h"
#include "toolkit/ToolLayer.h"
#include "toolkit/ToolkitTest.h"

namespace replacementchecks {
namespace {

/// What one run of a slot left behind.
struct Ctx {
    bool reach = false;  ///< the replacement calls through to the class body
    // Raised before the body is called, so it should read 1 even in the run that reaches the body.
    // A 2 would mean the nested call came back to the replacement instead of going on to the class
    // body.
    int replacementRuns = 0;
    int handlerCalls = 0;  ///< the layer's touch handlers (the class body calls them)
    // Counted by a ButtonLayer's clickHandler. The onTouchBegan row accepts a click as well as a
    // handler call as proof that the body ran.
    int clicks = 0;
};

/// Installs on `layer` a replacement in `slot` that counts its runs and,
/// when ctx.reach is set, answers what `body` (the same operation called on
/// the instance) answers; otherwise it answers `answer`.
template <class Repl, class R, class... A>
void install(Layer& layer, Replaceable<R(A...)> Repl::*slot, Ctx& ctx,
             std::type_identity_t<std::function<R(A...)>> body,
             std::type_identity_t<std::function<R()>> answer = {}) {
    // The slot comes in as a pointer to member, so one template serves the replacement records of
    // every class in the table. The type_identity_t wrappers keep `body` and `answer` out of
    // template deduction, which lets callers pass plain lambdas that convert to std::function.
    Repl& replacements = layer.replaceAs<Repl>();
    // `ctx` is captured by reference and must outlive the layer that stores this replacement.
    // `body` and `answer` are copied. The callers' bodies hold the layer by reference, not by
    // shared pointer, so a layer does not keep itself alive through its own replacement.
    replacements.*slot = [&ctx, body, answer](A... args) -> R {
        ++ctx.replacementRuns;
        // The body calls the public operation on the same instance, from inside the replacement of
        // that operation. The check rests on this nested call landing in the class body; if it
        // landed here again, the count would climb and the calls would not end.
        if (ctx.reach) return body(args...);
        // An `answer` is required for a slot that returns a value, because calling an empty
        // std::function throws std::bad_function_call. Void slots leave it out and simply fall off
        // the end.
        if constexpr (!std::is_void_v<R>) return answer();
    };
}

// The centre of the layer's box in world coordinates: a 100 by 100 layer gives the local point
// (50, 50), converted from there. The touch rows use it so that their point lies within the layer
// wherever it was placed.
engine::Vec2 inside(Layer& l) {
    engine::Vec2 c{l.getContentSize().width / 2, l.getContentSize().height / 2};
    return l.convertToWorldSpace(c);
}

// Builds a new opaque sprite on each call, so a row that needs two, such as toggleToolShadow, does
// not put one node in two places.
engine::SpritePtr square() {
    return engine::Sprite::createWithImage(engine::Image::createFilled(100, 100, {10, 20, 30, 255}));
}

// Matches derived classes too, so a class picks up the rows of its bases as well as its own. Its
// address is stored in Slot::appliesTo, so the signature has to stay bool(Layer&).
template <class T>
bool isA(Layer& l) {
    if constexpr (std::is_same_v<T, Layer>)
        return true;
    else
        return dynamic_cast<T*>(&l) != nullptr;
}

// One row of the table. `install` puts the counting replacement in, `act` calls the operation once
// from outside, and `bodyRan` then looks for the trace the class body leaves. All of them take a
// plain Layer&, and rows for derived classes cast it down without a check, so they may be used
// only after `appliesTo` has answered true.
struct Slot {
    const char* name;
    bool (*appliesTo)(Layer&);
    std::function<void(Layer&, Ctx&)> install;
    std::function<void(Layer&)> act;
    /// Whether the class body ran; empty where the body leaves nothing to see.
    std::function<std::optional<bool>(Layer&, Ctx&)> bodyRan;
};

using R = Layer::Replacements;
using BR = ButtonLayer::Replacements;
using MR = MenuLayer::Replacements;

/// Popups that reached the presenter since the last act.
int g_popupsShown = 0;

/// Stand-ins for the routes a menu operation leaves or presents through.
void fillRoutes() {
    // This has to come first: fillAll writes every slot, so it would overwrite a showPopup counter
    // installed before it.
    testroutes::fillAll();
    routes::slots().showPopup = [](routes::PopupBuilder, engine::Node*, std::optional<bool>) {
        ++g_popupsShown;
    };
    // Reset for each act. The onScreenshot and onRateUs rows both ask whether the count is above
    // 0, so a popup left from an earlier run would pass as proof for the next.
    g_popupsShown = 0;
}

/// A menu operation's slot row: `prepare` readies the menu before the call.
Slot menuOperation(const char* name, Replaceable<void()> MR::*slot, void (MenuLayer::*op)(),
                   std::function<void(MenuLayer&)> prepare,
                   std::function<std::optional<bool>(MenuLayer&)> bodyRan) {
    // The same `op` serves as the body behind the replacement and as the outside call. An empty
    // `bodyRan` has to become a null function in the row, because checkEveryClassAndSlot tests for
    // that to skip the body check; a wrapper around an empty function would look set and throw
    // when called.
    return {name, isA<MenuLayer>,
            [slot, op](Layer& l, Ctx& c) {
                auto& m = static_cast<MenuLayer&>(l);
                install<MR, void>(l, slot, c, [&m, op] { (m.*op)(); });
            },
            [op, prepare](Layer& l) {
                auto& m = static_cast<MenuLayer&>(l);
                fillRoutes();
                if (prepare) prepare(m);
                (m.*op)();
            },
            bodyRan ? std::function<std::optional<bool>(Layer&, Ctx&)>(
                          [bodyRan](Layer& l, Ctx&) { return bodyRan(static_cast<MenuLayer&>(l)); })
                    : nullptr};
}

/// The menu stands alone, so that its own leave latch is the one asked.
void standAlone(MenuLayer& m) {
    // The menu outlives its removal because checkEveryClassAndSlot still holds a shared pointer to
    // it. That function calls removeFromParent once more when it tidies up, so the call is made
    // there on a menu that has no parent.
    m.removeFromParent();
}

// The cast is unchecked. It holds only while the Utils factory hands out a FakeUtils, as
// ToolkitTest::SetUp arranges, so the checks must run inside a test built on that fixture.
toolkittest::FakeUtils& fakeUtils() {
    return static_cast<toolkittest::FakeUtils&>(*Utils::sharedUtils());
}
using TR = ToolLayer::Replacements;
using SR = ScrollLayer::Replacements;
using BenchR = BenchLayer::Replacements;

// Built once, on the first call, and shared by all classes and runs. Rows therefore keep nothing
// about a layer; what one run leaves behind goes into its Ctx, the layer itself or the fakes. Each
// row acts on a freshly prepared layer, which has exactly one touch responder, the child named
// "child".
const std::vector<Slot>& slotTable() {
    static const std::vector<Slot> slots = {
        {"touchHit", isA<Layer>,
         [](Layer& l, Ctx& c) {
             // A hit test leaves no state to inspect, so this row has no bodyRan and only the
             // number of replacement runs is checked.
             install<R, bool, float, float>(
                 l, &R::touchHit, c, [&l](float x, float y) { return l.touchHit(x, y); },
                 [] { return true; });
         },
         [](Layer& l) { l.touchHit(-5000, -5000); }, nullptr},
        {"onTouchBegan", isA<Layer>,
         [](Layer& l, Ctx& c) {
             // The replacement answers true without touching the handlers. A count in either
             // handlerCalls or clicks can then come only from the class body.
             install<R, bool, float, float>(
                 l, &R::onTouchBegan, c, [&l](float x, float y) { return l.onTouchBegan(x, y); },
                 [] { return true; });
         },
         [](Layer& l) { l.onTouchBegan(inside(l).x, inside(l).y); },
         [](Layer&, Ctx& c) { return c.handlerCalls > 0 || c.clicks > 0; }},
        {"onTouchMoved", isA<Layer>,
         [](Layer& l, Ctx& c) {
             install<R, void, float, float>(l, &R::onTouchMoved, c,
                                            [&l](float x, float y) { l.onTouchMoved(x, y); });
         },
         [](Layer& l) { l.onTouchMoved(inside(l).x, inside(l).y); },
         [](Layer&, Ctx& c) { return c.handlerCalls > 0; }},
        {"onTouchEnded", isA<Layer>,
         [](Layer& l, Ctx& c) {
             // Called directly with no began before it. The proof is the count from
             // touchEndedHandler, which prepared sets on the layer.
             install<R, void, float, float>(l, &R::onTouchEnded, c,
                                            [&l](float x, float y) { l.onTouchEnded(x, y); });
         },
         [](Layer& l) { l.onTouchEnded(inside(l).x, inside(l).y); },
         [](Layer&, Ctx& c) { return c.handlerCalls > 0; }},
        {"onTouch", isA<Layer>,
         [](Layer& l, Ctx& c) {
             // The flag touchHasBegan is the trace of the body here, not a handler count. The
             // lookup of the child also makes sure that the layer still has the set-up given by
             // prepared.
             install<R, bool, engine::TouchPhase, float, float>(
                 l, &R::onTouch, c,
                 [&l](engine::TouchPhase p, float x, float y) { return l.onTouch(p, x, y); },
                 [] { return true; });
         },
         [](Layer& l) { l.onTouch(engine::TouchPhase::Began, inside(l).x, inside(l).y); },
         [](Layer& l, Ctx&) { return l.getChildByName("child") && l.touchHasBegan; }},
        {"setTouchPriority", isA<Layer>,
         [](Layer& l, Ctx& c) {
             // 77 is a marker value. The check reads the touchPriority field directly, so it does
             // not depend on getTouchPriority, which is a replaceable operation itself.
             install<R, void, int>(l, &R::setTouchPriority, c, [&l](int p) { l.setTouchPriority(p); });
         },
         [](Layer& l) { l.setTouchPriority(77); }, [](Layer& l, Ctx&) { return l.touchPriority == 77; }},
        {"getTouchPriority", isA<Layer>,
         [](Layer& l, Ctx& c) {
             install<R, int>(
                 l, &R::getTouchPriority, c, [&l] { return l.getTouchPriority(); }, [] { return -1; });
         },
         [](Layer& l) { l.getTouchPriority(); }, nullptr},
        {"addToTouchResponders", isA<Layer>,
         [](Layer& l, Ctx& c) {
             // One responder is there from the start, so the body makes it two and the check asks
             // for more than one. With the replacement alone the size stays at 1.
             install<R, void, const LayerPtr&>(l, &R::addToTouchResponders, c,
                                               [&l](const LayerPtr& x) { l.addToTouchResponders(x); });
         },
         [](Layer& l) { l.addToTouchResponders(Layer::create()); },
         [](Layer& l, Ctx&) { return l.touchResponders.size() > 1; }},
        {"removeFromTouchResponders", isA<Layer>,
         [](Layer& l, Ctx& c) {
             install<R, void, const LayerPtr&>(l, &R::removeFromTouchResponders, c,
                                               [&l](const LayerPtr& x) { l.removeFromTouchResponders(x); });
         },
         [](Layer& l) {
             // The child is the only responder, so taking it out leaves the list empty. The cast
             // is needed because the lookup by name gives a node, while the operation takes a
             // LayerPtr.
             l.removeFromTouchResponders(std::dynamic_pointer_cast<Layer>(l.getChildByName("child")));
         },
         [](Layer& l, Ctx&) { return l.touchResponders.empty(); }},
        {"removeAllTouchResponders", isA<Layer>,
         [](Layer& l, Ctx& c) {
             install<R, void>(l, &R::removeAllTouchResponders, c, [&l] { l.removeAllTouchResponders(); });
         },
         [](Layer& l) { l.removeAllTouchResponders(); },
         [](Layer& l, Ctx&) { return l.touchResponders.empty(); }},
        {"reorderTouchResponders", isA<Layer>,
         [](Layer& l, Ctx& c) {
             install<R, void>(l, &R::reorderTouchResponders, c, [&l] { l.reorderTouchResponders(); });
         },
         [](Layer& l) {
             // The new layer goes straight into the front of the vector, past
             // addToTouchResponders, to make an order that needs sorting. The list starts as -10
             // then the child; the body must move -10 to the back. With the replacement alone the
             // child stays last and the check answers false.
             auto low = Layer::create();
             low->touchPriority = -10;
             l.touchResponders.insert(l.touchResponders.begin(), low);
             l.addChild(low);
             l.reorderTouchResponders();
         },
         [](Layer& l, Ctx&) { return l.getTouchResponders().back()->touchPriority == -10; }},
        {"layout", isA<Layer>,
         [](Layer& l, Ctx& c) {
             // The table has a single entry whose tag, 4242, is what the check looks up among the
             // children, so the tag must not be used by a layer the class builds for itself.
             install<R, void, const std::vector<LayoutEntry>&>(
                 l, &R::layout, c, [&l](const std::vector<LayoutEntry>& t) { l.layout(t); });
         },
         [](Layer& l) { l.layout({LayoutEntry{.tag = 4242}}); },
         [](Layer& l, Ctx&) { return l.getChildByTag(4242) != nullptr; }},
        {"runActionSafe", isA<Layer>,
         [](Layer& l, Ctx& c) {
             // The replacement answers a null action. The body's trace is that touch is switched
             // off while the action runs; no frame is stepped between the act and the check, so
             // the one-second delay cannot have finished.
             install<R, engine::ActionPtr, const engine::ActionPtr&>(
                 l, &R::runActionSafe, c, [&l](const engine::ActionPtr& a) { return l.runActionSafe(a); },
                 [] { return engine::ActionPtr(); });
         },
         [](Layer& l) { l.runActionSafe(engine::DelayTime::create(1)); },
         [](Layer& l, Ctx&) { return !l.isTouchEnabled; }},
        {"enableTouchDispatching", isA<Layer>,
         [](Layer& l, Ctx& c) {
             // Nothing is read back for this row, so it proves that the replacement runs once and
             // that the nested call returns, but not that the body was reached.
             install<R, void, bool>(l, &R::enableTouchDispatching, c,
                                    [&l](bool e) { l.enableTouchDispatching(e); });
         },
         [](Layer& l) { l.enableTouchDispatching(true); }, nullptr},
        {"enableKeypadHandling", isA<Layer>,
         [](Layer& l, Ctx& c) {
             install<R, void, bool>(l, &R::enableKeypadHandling, c,
                                    [&l](bool e) { l.enableKeypadHandling(e); });
         },
         [](Layer& l) { l.enableKeypadHandling(true); }, nullptr},
        {"onEnter", isA<Layer>,
         [](Layer& l, Ctx& c) { install<R, void>(l, &R::onEnter, c, [&l] { l.onEnter(); }); },
         [](Layer& l) { l.onEnter(); }, nullptr},
        {"onExit", isA<Layer>,
         [](Layer& l, Ctx& c) { install<R, void>(l, &R::onExit, c, [&l] { l.onExit(); }); },
         [](Layer& l) { l.onExit(); }, nullptr},
        {"onEnterTransitionFinish", isA<Layer>,
         [](Layer& l, Ctx& c) {
             // The hook is called by hand, not through a scene change. Replacements go in after
             // the layer has been added to the root, so hooks that run on adding it are not
             // counted.
             install<R, void>(l, &R::onEnterTransitionFinish, c, [&l] { l.onEnterTransitionFinish(); });
         },
         [](Layer& l) { l.onEnterTransitionFinish(); }, nullptr},
        {"onExitTransitionStart", isA<Layer>,
         [](Layer& l, Ctx& c) {
             install<R, void>(l, &R::onExitTransitionStart, c, [&l] { l.onExitTransitionStart(); });
         },
         [](Layer& l) { l.onExitTransitionStart(); }, nullptr},
        {"onCleanup", isA<Layer>,
         [](Layer& l, Ctx& c) { install<R, void>(l, &R::onCleanup, c, [&l] { l.onCleanup(); }); },
         [](Layer& l) {
             // The flag is raised first because the body's visible effect is to lower it. Without
             // this a ButtonLayer would read false before the clean-up too, and the check would
             // report a body that never ran.
             if (auto* b = dynamic_cast<ButtonLayer*>(&l)) b->_touchAnimating = true;
             l.onCleanup();
         },
         [](Layer& l, Ctx&) -> std::optional<bool> {
             auto* b = dynamic_cast<ButtonLayer*>(&l);
             if (!b) return std::nullopt;  // a plain layer's clean-up leaves nothing to see
             return !b->_touchAnimating;
         }},
        // --- ButtonLayer's own ---
        {"onTouchAnimation", isA<ButtonLayer>,
         [](Layer& l, Ctx& c) {
             auto& b = static_cast<ButtonLayer&>(l);
             // prepared turns enableOnTouchAnimation off, but this row calls the operation
             // directly and reads _touchAnimating straight after, with no frame in between that
             // could end the animation.
             install<BR, void>(l, &BR::onTouchAnimation, c, [&b] { b.onTouchAnimation(); });
         },
         [](Layer& l) { static_cast<ButtonLayer&>(l).onTouchAnimation(); },
         [](Layer& l, Ctx&) { return static_cast<ButtonLayer&>(l)._touchAnimating; }},
        {"setState", isA<ButtonLayer>,
         [](Layer& l, Ctx& c) {
             auto& b = static_cast<ButtonLayer&>(l);
             install<BR, void, const std::string&>(l, &BR::setState, c,
                                                   [&b](const std::string& s) { b.setState(s); });
         },
         [](Layer& l) { static_cast<ButtonLayer&>(l).setState("selected"); },
         [](Layer& l, Ctx&) { return static_cast<ButtonLayer&>(l).getState() == "selected"; }},
        {"setStateSprite", isA<ButtonLayer>,
         [](Layer& l, Ctx& c) {
             auto& b = static_cast<ButtonLayer&>(l);
             // The argument types are spelled out to match the slot's signature. Only the
             // "disabled" state is given a sprite, and the check reads that same state back.
             install<BR, void, const ImageSource&, const std::string&>(
                 l, &BR::setStateSprite, c,
                 [&b](const ImageSource& i, const std::string& s) { b.setStateSprite(i, s); });
         },
         [](Layer& l) { static_cast<ButtonLayer&>(l).setStateSprite(square(), "disabled"); },
         [](Layer& l, Ctx&) { return static_cast<ButtonLayer&>(l).disabledSprite() != nullptr; }},
        // --- MenuLayer's own ---
        menuOperation(
            "onForward", &MR::onForward, &MenuLayer::onForward,
            [](MenuLayer& m) {
                standAlone(m);
                m.nextSceneCreateFunc = [] { return engine::Scene::create(); };
            },
            [](MenuLayer& m) { return Layer::isLeaving(&m); }),
        menuOperation(
            "onBackward", &MR::onBackward, &MenuLayer::onBackward,
            [](MenuLayer& m) {
                standAlone(m);
                m.previousSceneCreateFunc = [] { return engine::Scene::create(); };
            },
            [](MenuLayer& m) { return Layer::isLeaving(&m); }),
        menuOperation("onMenu", &MR::onMenu, &MenuLayer::onMenu, nullptr,
                      [](MenuLayer& m) { return m.isExpanded; }),
        menuOperation(
            "onSound", &MR::onSound, &MenuLayer::onSound, [](MenuLayer&) { __G__soundMute(false); },
            [](MenuLayer&) { return __G__isSoundMute; }),
        menuOperation(
            "onScreenshot", &MR::onScreenshot, &MenuLayer::onScreenshot,
            [](MenuLayer& m) { m.screenshotLayer = m.getSharedLayer(); },
            [](MenuLayer&) { return g_popupsShown > 0; }),
        menuOperation("onReset", &MR::onReset, &MenuLayer::onReset, nullptr, nullptr),
        menuOperation("onRateUs", &MR::onRateUs, &MenuLayer::onRateUs, nullptr,
                      [](MenuLayer&) { return g_popupsShown > 0; }),
        menuOperation(
            "onHome", &MR::onHome, &MenuLayer::onHome,
            [](MenuLayer& m) {
                // The one FakeUtils serves every run of the test, so a dialog kept from an earlier
                // run would count as this one's. The body is recognised by the dialog it opens;
                // its callback is not called, so the menu does not get an answer.
                fakeUtils().alerts.clear();
                m.homeSceneCreateFunc = [] { return engine::Scene::create(); };
            },
            [](MenuLayer&) { return !fakeUtils().alerts.empty(); }),
        menuOperation("onMap", &MR::onMap, &MenuLayer::onMap, standAlone,
                      [](MenuLayer& m) { return Layer::isLeaving(&m); }),
        // --- ToolLayer's own ---
        {"updateToolPoint", isA<ToolLayer>,
         [](Layer& l, Ctx& c) {
             auto& t = static_cast<ToolLayer&>(l);
             // toolPoint is an optional, and the check asks only whether it holds a value, not
             // which point was stored.
             install<TR, void, float, float>(l, &TR::updateToolPoint, c,
                                             [&t](float x, float y) { t.updateToolPoint(x, y); });
         },
         [](Layer& l) { static_cast<ToolLayer&>(l).updateToolPoint(inside(l).x, inside(l).y); },
         [](Layer& l, Ctx&) { return static_cast<ToolLayer&>(l).toolPoint.has_value(); }},
        // --- ScrollLayer's own ---
        {"setupScroll", isA<ScrollLayer>,
         [](Layer& l, Ctx& c) {
             auto& s = static_cast<ScrollLayer&>(l);
             install<SR, void>(l, &SR::setupScroll, c, [&s] { s.setupScroll(); });
         },
         [](Layer& l) {
             auto& s = static_cast<ScrollLayer&>(l);
             // The check expects a container 300 wide, which is 100 for each of the 3 pages. The
             // page count and that number have to change together, and the count must be set
             // before setupScroll is called.
             s.pages = 3;
             s.setupScroll();
         },
         [](Layer& l, Ctx&) { return static_cast<ScrollLayer&>(l).containerSize.width == 300; }},
        {"hasContainerItemTouched", isA<ScrollLayer>,
         [](Layer& l, Ctx& c) {
             auto& s = static_cast<ScrollLayer&>(l);
             install<SR, bool>(
                 l, &SR::hasContainerItemTouched, c, [&s] { return s.hasContainerItemTouched(); },
                 [] { return true; });
         },
         [](Layer& l) { static_cast<ScrollLayer&>(l).hasContainerItemTouched(); }, nullptr},
        {"touchContainer", isA<ScrollLayer>,
         [](Layer& l, Ctx& c) {
             auto& s = static_cast<ScrollLayer&>(l);
             // The trace is read from the container, not from the ScrollLayer: its touchHasBegan
             // is set once the touch has been passed on to it.
             install<SR, void, float, float>(l, &SR::touchContainer, c,
                                             [&s](float x, float y) { s.touchContainer(x, y); });
         },
         [](Layer& l) { static_cast<ScrollLayer&>(l).touchContainer(inside(l).x, inside(l).y); },
         [](Layer& l, Ctx&) { return static_cast<ScrollLayer&>(l).container->touchHasBegan; }},
        // --- BenchLayer's own ---
        {"addTool", isA<BenchLayer>,
         [](Layer& l, Ctx& c) {
             auto& b = static_cast<BenchLayer&>(l);
             // The slot carries all ten parameters because a std::function has no default
             // arguments. The act below passes five and leaves the rest to the defaults of
             // addTool, so a changed signature has to be followed here in both the type list and
             // the lambda.
             install<BenchR, void, const ToolLayerPtr&, int, int, float, float, int, const ImageSource&,
                     std::optional<float>, std::optional<float>, std::optional<int>>(
                 l, &BenchR::addTool, c,
                 [&b](const ToolLayerPtr& t, int tag, int page, float x, float y, int z, const ImageSource& s,
                      std::optional<float> sx, std::optional<float> sy,
                      std::optional<int> p) { b.addTool(t, tag, page, x, y, z, s, sx, sy, p); });
         },
         [](Layer& l) { static_cast<BenchLayer&>(l).addTool(ToolLayer::create(square()), 55, 1, 0, 0); },
         [](Layer& l, Ctx&) { return static_cast<BenchLayer&>(l).getTool(55) != nullptr; }},
        {"toggleToolShadow", isA<BenchLayer>,
         [](Layer& l, Ctx& c) {
             auto& b = static_cast<BenchLayer&>(l);
             install<BenchR, void, int, bool>(l, &BenchR::toggleToolShadow, c,
                                              [&b](int tag, bool v) { b.toggleToolShadow(tag, v); });
         },
         [](Layer& l) {
             auto& b = static_cast<BenchLayer&>(l);
             // Only toggleToolShadow is replaced in this run, so addTool does its normal work and
             // gives the tool a shadow from the seventh argument. Without that image there would
             // be no shadow for the check to look at.
             b.addTool(ToolLayer::create(square()), 56, 1, 0, 0, 1, square());
             b.toggleToolShadow(56, false);
         },
         [](Layer& l, Ctx&) {
             auto& b = static_cast<BenchLayer&>(l);
             // Both lookups are dereferenced unchecked, so this relies on the act having added
             // tool 56 with a shadow. If only the replacement ran, the shadow is still visible and
             // the answer is false.
             return !b.getToolShadow(*b.getTool(56))->isVisible();
         }},
    };
    return slots;
}

// `create` must give a new layer on every call. For one slot it is called up to three times, and
// the two layers under test sit under the root together.
struct ClassRow {
    const char* name;
    std::function<LayerPtr()> create;
};

/// A layer of the class in a running scene, with a responder child and
/// handlers that count into `ctx`.
LayerPtr prepared(const ClassRow& row, const LayerPtr& root, Ctx& ctx) {
    LayerPtr layer = row.create();
    layer->setPosition({200, 200});
    root->addChild(layer);
    root->addToTouchResponders(layer);
    // Answers true, so the layer's began touch is claimed by its own handler. The handlers write
    // through a reference, so `ctx` has to live as long as the layer can still be touched.
    layer->touchBeganHandler = [&ctx](Layer*, float, float) {
        ++ctx.handlerCalls;
        return std::optional<bool>(true);
    };
    layer->touchMovedHandler = [&ctx](Layer*, float, float) { ++ctx.handlerCalls; };
    layer->touchEndedHandler = [&ctx](Layer*, float, float) { ++ctx.handlerCalls; };
    if (auto* b = dynamic_cast<ButtonLayer*>(layer.get())) {
        b->clickHandler = [&ctx](ButtonLayer*) { ++ctx.clicks; };
        // Keeps the touch rows from starting the button's animation as a side effect; the
        // onTouchAnimation row asks for it explicitly.
        b->enableOnTouchAnimation = false;
    }
    auto child = Layer::create();
    child->setName("child");
    // The child covers a box of the same size as the layer. Its name and its place as the sole
    // responder are what the onTouch, addToTouchResponders and remove rows rely on.
    child->setContentSize(layer->getContentSize());
    layer->addChild(child);
    layer->addToTouchResponders(child);
    return layer;
}

/// Runs every slot of slotTable that applies to each row's class on layers
/// placed under `root`, a layer of the running scene.
void checkEveryClassAndSlot(const LayerPtr& root, const std::vector<ClassRow>& classes) {
    for (const auto& row : classes) {
        for (const auto& slot : slotTable()) {
            {
                // Made only to ask whether the slot applies. It is never added to the root and is
                // gone at the end of this block, before the layers under test are built.
                LayerPtr probe = row.create();
                if (!slot.appliesTo(*probe)) continue;
            }
            SCOPED_TRACE(std::string(row.name) + "::" + slot.name);
            // The replacement alone: it runs once, the body does not.
            Ctx alone;
            // Declared after its Ctx, so the pointer is released first and the handlers and the
            // replacement do not outlive the counters they refer to. Installing comes after
            // prepared, which keeps the set-up's own calls out of the count.
            LayerPtr a = prepared(row, root, alone);
            slot.install(*a, alone);
            slot.act(*a);
            EXPECT_EQ(alone.replacementRuns, 1);
            if (slot.bodyRan) {
                // Compared with "true" instead of asking for "false", so an empty optional passes:
                // a plain Layer's onCleanup answers nullopt, which is no evidence either way.
                EXPECT_NE(slot.bodyRan(*a, alone), std::optional<bool>(true))
                    << "the class body ran beside the replacement";
            }

            // The replacement that reaches the body: both run, the replacement once.
            Ctx reach{.reach = true};
            // A second, fresh layer is needed because the first may still carry traces of its own
            // run. The two overlap at the same position, but act calls the operation on `b`
            // directly, so no touch has to choose between them.
            LayerPtr b = prepared(row, root, reach);
            slot.install(*b, reach);
            slot.act(*b);
            EXPECT_EQ(reach.replacementRuns, 1);
            if (slot.bodyRan) {
                EXPECT_NE(slot.bodyRan(*b, reach), std::optional<bool>(false))
                    << "the replacement did not reach the body";
            }

            // Both layers go before the next slot, so that the root's children and responders do
            // not pile up. This waits until the counts have been read, since leaving the tree may
            // run a replaced exit hook again, and both Ctx objects are still in scope then.
            root->removeFromTouchResponders(a);
            root->removeFromTouchResponders(b);
            a->removeFromParent();
            b->removeFromParent();
        }
    }
}

}  // namespace
}  // namespace replacementchecks
