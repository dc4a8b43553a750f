// SPDX-License-Identifier: MIT
// One child description of a layout table (Layer::layout). Tables are
// written with designated initialisers, fields in this order:
//
//     static const std::vector<LayoutEntry> kTable = {
//         {.x = 0, .y = 0, .z = 0, .tag = 10, .touch = -1,
//          .layerClass = layerClass<SpriteLayer>(), .image = "loadings/ZEB/portrait/640x960.png"},
//         {.x = 40, .y = 60, .z = 1, .tag = 11, .touch = 5, .layerClass = layerClass<ButtonLayer>(),
//          .image = "menu/1.png",
//          .attributes = layoutAttributes<ButtonLayer>([](ButtonLayer& b) { b.minClickInterval = 1; })},
//     };
//
// (x, y) is the bottom-left corner of the child's unscaled box in the
// parent's coordinates; the child is placed by its anchor point (the centre
// for a SpriteLayer and its subclasses), so the box's corner lands there.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Error.h"
#include "engine/Geometry.h"
#include "toolkit/Layer.h"

/// Creates the child of an entry (the entry's "class").
using LayerFactory = std::function<LayerPtr()>;

/// The factory of class T, created by its create() without arguments.
template <class T>
LayerFactory layerClass() {
    return [] { return LayerPtr(T::create()); };
}

/// Sets members on a new child of type T; a child of another type is a programming fault.
template <class T>
std::function<void(Layer&)> layoutAttributes(std::function<void(T&)> set) {
    return [set = std::move(set)](Layer& child) {
        T* typed = dynamic_cast<T*>(&child);
        if (!typed)
            throw engine::LogicError(std::string("layout attributes for another class than ") +
                                     typeid(child).name());
        set(*typed);
    };
}

struct LayoutEntry {
    float x = 0;
    float y = 0;
    int z = 0;
    int tag = -1;
    /// 0 or more: the child joins the parent's chain with this priority; negative: never touched.
    int touch = -1;
    /// The class to create; empty means Layer.
    LayerFactory layerClass{};
    /// Content size of the child; used only when both are given.
    std::optional<float> width{};
    std::optional<float> height{};
    /// Image of a SpriteLayer, or of the "normal" state of a ButtonLayer (other classes ignore it).
    std::optional<std::string> image{};
    /// Atlas frame used when `image` is absent.
    std::optional<std::string> spriteFrameName{};
    std::optional<engine::Color3B> color{};
    /// Accepted and ignored.
    std::optional<int> opacity{};
    std::optional<bool> visible{};
    /// Uniform scale.
    std::optional<float> scale{};
    /// Sets members on the new child, after it joined the chain (so it may override anything).
    std::function<void(Layer&)> attributes{};
    /// A nested table the child lays out inside itself.
    std::vector<LayoutEntry> layout{};
    /// True skips the entry.
    bool nCreate = false;
};
