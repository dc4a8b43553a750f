// SPDX-License-Identifier: MIT
// What a sprite layer or a button state is given as its image: a sprite, a
// layer (any node), an image file name, or nothing.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/Node.h"

class ImageSource {
public:
    ImageSource() = default;
    ImageSource(std::nullptr_t) {}
    ImageSource(const char* file) : m_file(file ? file : "") {}
    ImageSource(std::string file) : m_file(std::move(file)) {}
    template <class T>
    requires std::derived_from<T, engine::Node> ImageSource(std::shared_ptr<T> node)
        : m_node(std::move(node)) {}

    bool empty() const { return !m_node && m_file.empty(); }
    /// The given node, or a new sprite of the file (empty when there is neither).
    engine::NodePtr makeNode() const;

private:
    engine::NodePtr m_node;
    std::string m_file;
};
