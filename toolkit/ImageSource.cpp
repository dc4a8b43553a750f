// SPDX-License-Identifier: MIT
#include "toolkit/ImageSource.h"

#include "engine/Sprite.h"

// Gives the same stored node at every call, but a separate sprite for a file name.
engine::NodePtr ImageSource::makeNode() const {
    if (m_node) return m_node;
    if (m_file.empty()) return nullptr;
    return engine::Sprite::create(m_file);
}
