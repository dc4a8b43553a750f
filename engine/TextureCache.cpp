// SPDX-License-Identifier: MIT
#include "engine/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/BackgroundQueue.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

/// A list being decoded: the game thread fills `paths` and reads `images`
/// and `refusals` only after joining the workers; the workers share `next`.
struct TextureCache::Preload {
    // These four vectors run in parallel: index i means the same list entry in each.
    std::vector<std::string> names;
    std::vector<std::string> paths;  // "" for a name not to decode (missing, cached or a repeat)
    std::vector<ImagePtr> images;
    std::vector<std::string> refusals;
    std::atomic<size_t> next{0};
    std::atomic<int> running{0};
    std::vector<std::thread> workers;

    void work() {
        // Each fetch-and-increment hands an index to one worker only, so the writes to images[i]
        // and refusals[i] need no lock. With three paths and two workers, 0, 1 and 2 each go out
        // once, and a worker stops at its first index of 3 or more.
        for (size_t i = next++; i < paths.size(); i = next++)
            if (!paths[i].empty()) images[i] = Image::decodeFile(paths[i], &refusals[i]);
        // Comes after the worker's last write, so a count of zero means that every image is
        // decoded.
        --running;
    }
    void join() {
        for (auto& worker : workers) worker.join();
        workers.clear();
    }
};

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    // Destroying a std::thread that was not joined ends the program.
    if (m_preload) m_preload->join();
}

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

std::string TextureCache::keyFor(const std::string& name) const {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    // A name that resolves to no file serves as its own key.
    return path.empty() ? name : path;
}

namespace {
// The companion drawn in frames at twice the size counts with its image.
size_t bytesOf(const Image& image) {
    return static_cast<size_t>(image.getStride()) * static_cast<size_t>(image.getHeight()) +
           image.getCompanionBytes();
}
}  // namespace

ImagePtr TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    // The name is tried as it stands first, since an image made in memory has no file to resolve.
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
    // Trimming follows the insertion, so the new image counts towards the total but stays, even
    // when it alone exceeds the budget.
    trim(image.get());
    return image;
}

void TextureCache::addImageAsync(const std::string& path, int maxSide, std::function<void(ImagePtr)> done) {
    // The path is the key as given, without the search paths. On a hit `done` runs before this
    // call returns, and maxSide is not applied to the cached image.
    if (auto it = m_images.find(path); it != m_images.end()) {
        it->second.lastUse = ++m_clock;
        if (done) done(it->second.image);
        return;
    }
    struct Result {
        ImagePtr image;
        std::string refusal;
    };
    // Shared by both closures: the first fills it on a worker, the second reads it afterwards.
    // Only the second touches m_images, which has no lock.
    auto result = std::make_shared<Result>();
    BackgroundQueue::shared().run(
        [path, maxSide, result] {
            result->image = Image::scaledToFit(Image::decodeFile(path, &result->refusal), maxSide);
        },
        [this, path, result, done = std::move(done)] {
            if (!result->refusal.empty()) logMessage("%s", result->refusal.c_str());
            if (!result->image) {
                logMessage("TextureCache: cannot load %s", printable(path).c_str());
            } else if (auto it = m_images.find(path); it != m_images.end()) {
                // Two requests can both miss the cache and decode the same file. The later one
                // takes the cached image, so the path keeps a single image, at the size the first
                // to finish gave it.
                result->image = it->second.image;  // another request of the same file came first
            } else {
                addImage(path, result->image);
            }
            // Also called after a failure, so `done` must accept nullptr.
            if (done) done(result->image);
        });
}

void TextureCache::addImage(const std::string& key, const ImagePtr& image) {
    if (!image) return;
    m_images[key] = {image, ++m_clock};
    trim(image.get());
}

// Leaves lastUse alone, so looking an image up here does not protect it from trim().
ImagePtr TextureCache::getImage(const std::string& name) const {
    if (auto it = m_images.find(name); it != m_images.end()) return it->second.image;
    if (auto it = m_images.find(keyFor(name)); it != m_images.end()) return it->second.image;
    return nullptr;
}

void TextureCache::removeUnusedTextures() {
    size_t freed = 0;
    for (auto it = m_images.begin(); it != m_images.end();) {
        // A count of 1 is the map's own reference.
        if (it->second.image.use_count() == 1) {
            freed += bytesOf(*it->second.image);
            it = m_images.erase(it);
        } else {
            ++it;
        }
    }
#if defined(__GLIBC__)
    // The allocator keeps freed image buffers for reuse, which would leave the
    // last scene's pictures counted against the game; hand a scene's worth
    // back to the system (a few milliseconds, at a scene change or page turn).
    if (freed >= kTrimAfterBytes) malloc_trim(0);
#endif
}

void TextureCache::removeAllTextures() {
    // The workers write into the Preload, so they must end before it is destroyed. Its images are
    // dropped without entering the cache.
    if (m_preload) {
        m_preload->join();
        m_preload.reset();
    }
    m_images.clear();
}

void TextureCache::startPreload(const std::vector<std::string>& names, int workers) {
    // Collecting first lets the earlier list's images count as cached in the loop below.
    if (m_preload) collectPreload();
    auto preload = std::make_unique<Preload>();
    preload->names = names;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        std::string path = FileUtils::getInstance().fullPathForFilename(name);
        const bool cached = m_images.count(name) || m_images.count(path.empty() ? name : path);
        // One path is pushed per name, empty or not, to keep the indices aligned. For the list a,
        // a, b with b cached this gives a's path, then two empty ones.
        preload->paths.push_back(!path.empty() && !cached && seen.insert(path).second ? path : "");
    }
    // Sized before any thread starts, because resizing later would move elements the workers are
    // writing.
    preload->images.resize(names.size());
    preload->refusals.resize(names.size());
    // At least one worker and no more than there are names: 2 workers for 1 name become 1. The
    // inner max keeps the upper bound at 1 for an empty list, as std::clamp needs bounds in order.
    const int count = std::clamp(workers, 1, static_cast<int>(std::max<size_t>(1, names.size())));
    // Set before the threads start, since a quick worker may count down at once.
    preload->running = count;
    // The raw pointer stays good after the move below, which moves ownership and not the Preload
    // itself.
    for (int i = 0; i < count; ++i) preload->workers.emplace_back([p = preload.get()] { p->work(); });
    m_preload = std::move(preload);
}

bool TextureCache::isPreloadDecoded() const {
    return !m_preload || m_preload->running == 0;
}

int TextureCache::collectPreload() {
    if (!m_preload) return 0;
    std::unique_ptr<Preload> preload = std::move(m_preload);
    preload->join();
    int cached = 0;
    for (size_t i = 0; i < preload->names.size(); ++i) {
        const std::string& name = preload->names[i];
        if (!preload->refusals[i].empty()) logMessage("%s", preload->refusals[i].c_str());
        if (ImagePtr image = preload->images[i]) {
            // Stored under the resolved path, the key addImage() looks for. preload->images still
            // refers to the whole list until this function returns, so this trim cannot drop the
            // list's earlier images, even over budget.
            m_images[preload->paths[i]] = {image, ++m_clock};
            trim(image.get());
            ++cached;
        } else if (!preload->paths[i].empty()) {
            logMessage("TextureCache: cannot load %s", name.c_str());
        } else if (addImage(name)) {  // cached already, or a repeat; a missing file is logged
            ++cached;
        }
    }
    return cached;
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

// Picks the lowest lastUse on each pass. With a budget of 100 and unused images of 60 (older) and
// 50 (newer), the total of 110 exceeds it, the 60 goes and 50 remains.
void TextureCache::trim(const Image* keep) {
    size_t total = getByteCount();
    while (total > m_budget) {
        auto oldest = m_images.end();
        for (auto it = m_images.begin(); it != m_images.end(); ++it) {
            // Dropping an image held elsewhere would free no memory.
            if (it->second.image.get() == keep || it->second.image.use_count() > 1) continue;
            if (oldest == m_images.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == m_images.end()) return;  // the rest is in use
        total -= bytesOf(*oldest->second.image);
        m_images.erase(oldest);
    }
}

}  // namespace engine
