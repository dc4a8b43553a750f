// SPDX-License-Identifier: MIT
// Images shared by path: loading the same file twice gives the same image.
// The decoded pixels the cache keeps for images nothing else holds stay
// within a byte budget: past it the least recently used of them go.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    /// The image of `name` (resolved through the search paths), loaded on
    /// first use. nullptr and the log line "TextureCache: cannot load %s" when
    /// the file is missing or cannot be decoded.
    ImagePtr addImage(const std::string& name);
    /// The image of the file at the full path `path`, decoded on the
    /// background workers (BackgroundQueue), scaled down to fit `maxSide`
    /// when larger (0: as it is), put into the cache under `path` and handed
    /// to `done` on the game thread; nullptr, with "TextureCache: cannot load
    /// %s" logged, when it does not load. A cached image is handed at once.
    void addImageAsync(const std::string& path, int maxSide, std::function<void(ImagePtr)> done);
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

    /// Starts decoding the images of `names` that are not cached yet, each
    /// file once, on `workers` threads; they enter the cache when collected.
    /// A preload still running is collected first.
    void startPreload(const std::vector<std::string>& names, int workers = kPreloadWorkers);
    static constexpr int kPreloadWorkers = 2;
    /// True while a preload has been started and not collected.
    bool isPreloading() const { return m_preload != nullptr; }
    /// True when the preload's decoding has ended (or none runs).
    bool isPreloadDecoded() const;
    /// On the game thread: waits for the preload's decoding to end and puts its
    /// images into the cache in list order, logging "TextureCache: cannot
    /// load %s" for each that could not be. Gives how many of its names are
    /// cached now (0 when none ran).
    int collectPreload();
    /// Whether the frame that looks for a preload waits for its decoding
    /// (headless runs and tests, so they play the same frames every time) or
    /// only collects it once decoded (a window: the frames go on meanwhile).
    void setWaitsForPreload(bool waits) { m_waitsForPreload = waits; }
    bool waitsForPreload() const { return m_waitsForPreload; }

    ~TextureCache();

private:
    /// Freeing at least this much at once gives the memory back to the system.
    static constexpr size_t kTrimAfterBytes = 4u << 20;
    TextureCache();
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
    struct Preload;
    std::unique_ptr<Preload> m_preload;
    bool m_waitsForPreload = true;
    uint64_t m_clock = 0;
};

}  // namespace engine
