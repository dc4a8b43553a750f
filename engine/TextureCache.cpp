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

ImagePtr TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = m_images.find(name); it != m_images.end()) return it->second;  // in-memory keys
    std::string key = keyFor(name);
    if (auto it = m_images.find(key); it != m_images.end()) return it->second;
    ImagePtr image = Image::createFromFile(name);
    if (!image) {
        logMessage("TextureCache: cannot load %s", name.c_str());
        return nullptr;
    }
    m_images[key] = image;
    return image;
}

void TextureCache::addImage(const std::string& key, const ImagePtr& image) {
    if (image) m_images[key] = image;
}

ImagePtr TextureCache::getImage(const std::string& name) const {
    if (auto it = m_images.find(name); it != m_images.end()) return it->second;
    if (auto it = m_images.find(keyFor(name)); it != m_images.end()) return it->second;
    return nullptr;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_images.begin(); it != m_images.end();) {
        if (it->second.use_count() == 1)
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

}  // namespace engine
