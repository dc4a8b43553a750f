#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

std::string TextureCache::keyFor(const std::string& name) const {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    return path.empty() ? name : path;
}

namespace {
size_t bytesOf(const Image& image) {
    return static_cast<size_t>(image.getStride()) * static_cast<size_t>(image.getHeight());
}
}  // namespace

ImagePtr TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = m_images.find(name); it != m_images.end()) {  // in-memory keys
        it->second.lastUse = ++m_clock;
        return it->second.image;
    }
    std::string key = keyFor(name);
    if (auto it = m_images.find(key); it != m_images.end()) {
        it->second.lastUse = ++m_clock;
        return it->second.image;
    }
    ImagePtr image = Image::createFromFile(name);
    if (!image) {
        logMessage("TextureCache: cannot load %s", name.c_str());
        return nullptr;
    }
    m_images[key] = {image, ++m_clock};
    trim(image.get());
    return image;
}

void TextureCache::addImage(const std::string& key, const ImagePtr& image) {
    if (!image) return;
    m_images[key] = {image, ++m_clock};
    trim(image.get());
}

ImagePtr TextureCache::getImage(const std::string& name) const {
    if (auto it = m_images.find(name); it != m_images.end()) return it->second.image;
    if (auto it = m_images.find(keyFor(name)); it != m_images.end()) return it->second.image;
    return nullptr;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_images.begin(); it != m_images.end();) {
        if (it->second.image.use_count() == 1)
            it = m_images.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    m_images.clear();
}

void TextureCache::removeImage(const std::string& name) {
    if (m_images.erase(name) == 0) m_images.erase(keyFor(name));
}

void TextureCache::setByteBudget(size_t bytes) {
    m_budget = bytes;
    trim(nullptr);
}

size_t TextureCache::getByteCount() const {
    size_t total = 0;
    for (const auto& [key, entry] : m_images) total += bytesOf(*entry.image);
    return total;
}

void TextureCache::trim(const Image* keep) {
    size_t total = getByteCount();
    while (total > m_budget) {
        auto oldest = m_images.end();
        for (auto it = m_images.begin(); it != m_images.end(); ++it) {
            if (it->second.image.get() == keep || it->second.image.use_count() > 1) continue;
            if (oldest == m_images.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == m_images.end()) return;  // the rest is in use
        total -= bytesOf(*oldest->second.image);
        m_images.erase(oldest);
    }
}

}  // namespace engine
