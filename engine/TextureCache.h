// Images shared by path: loading the same file twice gives the same image.
// The decoded pixels the cache keeps for images nothing else holds stay
// within a byte budget: past it the least recently used of them go.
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

    /// Bytes of decoded pixels the cache may hold; images still shown count
    /// but are never dropped for it.
    static constexpr size_t kDefaultByteBudget = size_t(160) << 20;
    void setByteBudget(size_t bytes);
    size_t getByteBudget() const { return m_budget; }
    /// Bytes of decoded pixels of the cached images.
    size_t getByteCount() const;

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    /// Drops least recently used images only the cache holds until the
    /// budget holds (`keep` stays).
    void trim(const Image* keep);
    struct Entry {
        ImagePtr image;
        uint64_t lastUse = 0;
    };
    std::map<std::string, Entry> m_images;
    size_t m_budget = kDefaultByteBudget;
    uint64_t m_clock = 0;
};

}  // namespace engine
