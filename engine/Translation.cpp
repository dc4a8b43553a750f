// SPDX-License-Identifier: MIT
#include "engine/Translation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/Log.h"

namespace engine {

namespace {

// A catalogue of the game's few hundred texts is a few kilobytes; the bound
// only keeps a wrong file from being read whole.
constexpr off_t kMaxCatalogueBytes = 4 * 1024 * 1024;
constexpr uint32_t kMagic = 0x950412de;
// The same word as kMagic with its bytes reversed: the file was written in the other byte order.
constexpr uint32_t kMagicSwapped = 0xde120495;

// The defaults are the state without translations: English, and no texts to look up.
struct Catalogue {
    std::string language = "en";
    std::unordered_map<std::string, std::string> texts;
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

uint32_t swapped(uint32_t v) {
    // Reverses the four bytes: 0x11223344 becomes 0x44332211.
    return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

/// The file's bytes, or an empty string for anything but a regular file of
/// a sane size (a folder, a FIFO or a device never blocks the start).
std::string readBounded(const std::string& path, std::string& why) {
    // O_NONBLOCK lets the open of a FIFO return without waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return "";
    }
    struct stat st {};
    std::string bytes;
    // Checks the open descriptor and not the path, so the file examined is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (st.st_size > kMaxCatalogueBytes) {
        why = "larger than 4 MiB";
    } else {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            // read() may give fewer bytes than asked, hence the loop. Zero (the file shrank) and
            // an error both end it, and the size check below reports them.
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != bytes.size()) {
            why = "cut short";
            bytes.clear();
        }
    }
    ::close(fd);
    return bytes;
}

/// Parses the .mo layout: a header of 32-bit words, then two tables of
/// (length, offset) pairs for the originals and the translations.
bool parse(const std::string& bytes, std::unordered_map<std::string, std::string>& out, std::string& why) {
    auto word = [&bytes](size_t at, bool swap, uint32_t& value) {
        if (at + 4 > bytes.size()) return false;
        // Copied because a word may lie at an address not aligned for uint32_t.
        std::memcpy(&value, bytes.data() + at, 4);
        if (swap) value = swapped(value);
        return true;
    };
    uint32_t magic = 0;
    if (!word(0, false, magic) || (magic != kMagic && magic != kMagicSwapped)) {
        why = "not a message catalogue";
        return false;
    }
    const bool swap = magic == kMagicSwapped;
    uint32_t count = 0, originals = 0, translations = 0;
    if (!word(8, swap, count) || !word(12, swap, originals) || !word(16, swap, translations)) {
        why = "header cut short";
        return false;
    }
    auto text = [&](uint32_t table, uint32_t i, std::string& s) {
        uint32_t length = 0, offset = 0;
        const size_t entry = static_cast<size_t>(table) + static_cast<size_t>(i) * 8;
        if (!word(entry, swap, length) || !word(entry + 4, swap, offset)) return false;
        // With >= at least one byte must follow the text, where the format puts its closing zero.
        // In a file of 100 bytes, a text of length 5 at offset 95 is refused and one at 94 is
        // accepted.
        if (static_cast<size_t>(offset) + length >= bytes.size()) return false;
        s.assign(bytes, offset, length);
        return true;
    };
    // An entry takes 8 bytes in each of the two tables, so a file of 1600 bytes can hold 100 at
    // most. This bounds the loop before it trusts the count.
    if (static_cast<size_t>(count) > bytes.size() / 16) {
        why = "more entries than the file holds";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        std::string original, translation;
        if (!text(originals, i, original) || !text(translations, i, translation)) {
            why = "an entry lies outside the file";
            // `out` may already hold earlier entries here, so the caller must discard it on false.
            return false;
        }
        // The header (empty original) and plural or context entries are not
        // texts the game draws.
        if (original.empty() || original.find('\0') != std::string::npos ||
            original.find('\4') != std::string::npos || translation.empty())
            continue;
        // When an original occurs twice, emplace keeps the first translation.
        out.emplace(std::move(original), std::move(translation));
    }
    return true;
}

std::string languageOf(const std::string& value) {
    // Cuts off territory, encoding and modifier: "de_AT.UTF-8" gives "de". Without any of these
    // marks the whole value is compared, and an unsupported code gives an empty string.
    std::string code = value.substr(0, value.find_first_of("_.@"));
    for (const auto& supported : supportedLanguages())
        if (code == supported) return code;
    return "";
}

}  // namespace

const std::vector<std::string>& supportedLanguages() {
    static const std::vector<std::string> languages = {"en", "de", "fr", "es"};
    return languages;
}

std::string languageFromEnvironment() {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, and the next one is tried.
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // As gettext does: LANGUAGE is a list of preferences, heeded unless the
    // locale is the plain C one.
    const std::string base = locale ? locale : "";
    // Exact matches only: "C.UTF-8" passes on, so LANGUAGE is still heeded for it.
    if (base == "C" || base == "POSIX") return "en";
    if (const char* list = std::getenv("LANGUAGE"); list && *list && !base.empty()) {
        std::string rest = list;
        // Takes the first supported entry: "it:fr_CA:de" skips "it" and returns "fr". After the
        // last entry, start is one past the size, which ends the loop.
        for (size_t start = 0; start <= rest.size();) {
            size_t end = rest.find(':', start);
            if (end == std::string::npos) end = rest.size();
            std::string found = languageOf(rest.substr(start, end - start));
            if (!found.empty()) return found;
            start = end + 1;
        }
    }
    std::string found = languageOf(base);
    return found.empty() ? "en" : found;
}

bool loadTranslations(const std::string& language, const std::string& path) {
    // Clearing first means that a failed load leaves plain English, not the previous language.
    clearTranslations();
    // The English texts are the keys themselves, so the path is not even opened.
    if (language == "en") return true;
    std::string why;
    std::string bytes = readBounded(path, why);
    std::unordered_map<std::string, std::string> texts;
    // Parsing fills a local map, so a catalogue that breaks off halfway never reaches tr(). An
    // empty file leaves `why` unset, which the log line shows as "empty".
    if (bytes.empty() || !parse(bytes, texts, why)) {
        logMessage("no translations for %s: %s (%s)", printable(language).c_str(), printable(path).c_str(),
                   why.empty() ? "empty" : why.c_str());
        return false;
    }
    catalogue().language = language;
    catalogue().texts = std::move(texts);
    return true;
}

void clearTranslations() {
    catalogue() = Catalogue{};
}

const std::string& currentLanguage() {
    return catalogue().language;
}

std::string tr(const std::string& english) {
    const auto& texts = catalogue().texts;
    auto it = texts.find(english);
    // A text without a translation is shown in English.
    return it == texts.end() ? english : it->second;
}

std::string trFormat(const std::string& pattern, const std::vector<std::string>& values) {
    // The pattern is looked up with its placeholders still in it, so the catalogue must hold it in
    // that form.
    const std::string translated = tr(pattern);
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < translated.size(); ++i) {
        if (translated[i] == '%' && i + 1 < translated.size()) {
            if (translated[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (translated[i + 1] == 's') {
                // Values go in by order of appearance, so a translation cannot swap them. Missing
                // ones leave nothing: "%s of %s" with only "3" gives "3 of ". Inserted text is not
                // scanned again, so a % inside a value stays.
                if (next < values.size()) out += values[next++];
                ++i;
                continue;
            }
        }
        // Other characters are copied as they are, including a % at the end or before another
        // letter.
        out += translated[i];
    }
    return out;
}

}  // namespace engine
