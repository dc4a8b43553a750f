// SPDX-License-Identifier: MIT
#include "tools/assetgen/words/Words.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Keeps the translations by language, then by English text. loadWordCatalogues() fills this map
// through parsePo() and say() reads it. All threads share it, while the current language and the
// words flag belong to each thread, so loading must be finished before other threads draw.
std::map<std::string, std::map<std::string, std::string>>& catalogues() {
    static std::map<std::string, std::map<std::string, std::string>> all;
    return all;
}

// Every thread starts in English; drawIn() on one thread leaves the others as they are.
thread_local std::string t_language = "en";
thread_local bool t_hadWords = false;

/// The text of one quoted .po string, escapes resolved.
std::string unquote(const std::string& line) {
    // Searching from both ends keeps escaped quotes inside the text; a line with fewer than two
    // quotes gives an empty string.
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    if (open == std::string::npos || close <= open) return "";
    std::string out;
    for (size_t i = open + 1; i < close; ++i) {
        if (line[i] == '\\' && i + 1 < close) {
            const char c = line[++i];
            // Any other escaped character stands for itself, which covers \" and \\.
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += line[i];
        }
    }
    return out;
}

}  // namespace

const std::vector<std::string>& pictureLanguages() {
    static const std::vector<std::string> languages = {"de", "fr", "es"};
    return languages;
}

std::map<std::string, std::string> parsePo(const std::string& text) {
    std::map<std::string, std::string> pairs;
    // Points at the string that continuation lines extend, null between entries: msgid "" followed
    // by "Hot " and "tub" gives "Hot tub".
    std::string id, str, *current = nullptr;
    bool fuzzy = false, context = false;
    auto flush = [&] {
        // The file's header has an empty msgid and so drops out here; of duplicate entries the
        // last wins.
        if (!id.empty() && !str.empty() && !fuzzy && !context) pairs[id] = str;
        id.clear();
        str.clear();
        current = nullptr;
        fuzzy = context = false;
    };
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
            // Entries may follow each other without a blank line. The open one is stored before
            // the flag is set, as flush() clears both flags.
            if (current) flush();
            fuzzy = true;
        } else if (line.rfind("msgctxt", 0) == 0) {
            if (current) flush();
            context = true;
        } else if (line.rfind("msgid ", 0) == 0) {
            // Only a finished msgstr is flushed, so a fuzzy or context mark read just before this
            // msgid survives.
            if (current == &str) flush();
            id = unquote(line);
            current = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            str = unquote(line);
            current = &str;
        } else if (!line.empty() && line[0] == '"' && current) {
            *current += unquote(line);
        } else if (line.empty() && current) {
            flush();
        }
    }
    // The last entry may have no blank line after it.
    flush();
    return pairs;
}

void loadWordCatalogues(const std::filesystem::path& poFolder) {
    for (const auto& language : pictureLanguages()) {
        std::ifstream in(poFolder / (language + ".po"));
        // A language without a file gets no catalogue, and say() then answers in English; with a
        // catalogue, a missing text throws.
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        catalogues()[language] = parsePo(text.str());
    }
}

void drawIn(const std::string& language) {
    t_language = language;
    // Words from an earlier drawing must not count for the next one.
    t_hadWords = false;
}

std::string say(const std::string& english) {
    if (t_language == "en") return english;
    auto catalogue = catalogues().find(t_language);
    if (catalogue == catalogues().end()) return english;
    auto it = catalogue->second.find(english);
    if (it == catalogue->second.end())
        throw std::runtime_error("no " + t_language + " words for \"" + english + "\" in po/" + t_language +
                                 ".po");
    // Words the same in both languages (a name, "OK") need no picture of their own.
    if (it->second != english) t_hadWords = true;
    return it->second;
}

// True only if say() returned something other than the English since the last reset. Call it on
// the drawing thread, once per picture, because reading clears the flag.
bool takeHadWords() {
    const bool had = t_hadWords;
    t_hadWords = false;
    return had;
}

}  // namespace assetgen
