// Images shared by path: loading the same file twice gives the same image.
#pragma once

#include <map>
#include <string>

#include "engine/Image.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    /// The image of `name` (resolved through the search paths), loaded on
    /// first use. nullptr and the log line "TextureCache: cannot load %s" when
    /// the file is missing or cannot be decoded.
    ImagePtr addImage(const std::string& name);
    /// Puts an image made in memory under `key` (tests, generated pictures).
    void addImage(const std::string& key, const ImagePtr& image);
    /// The cached image of `name`, without loading; nullptr when absent.
    ImagePtr getImage(const std::string& name) const;
    /// Drops the images that nothing but the cache holds.
    void removeUnusedTextures();
    /// Drops every cache reference; images still shown stay alive in their nodes.
    void removeAllTextures();
    void removeImage(const std::string& name);
    /// Number of cached images.
    int getTextureCount() const { return static_cast<int>(m_images.size()); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    std::map<std::string, ImagePtr> m_images;
};

}  // namespace engine
