// SPDX-License-Identifier: MIT
// The words the player sees, in the player's language: a message catalogue
// compiled by msgfmt (the .mo format) maps each English text to its
// translation. Without a catalogue, or for a text it lacks, the English text
// is shown. Logs and the texts the game compares keep their English form;
// only what is drawn goes through tr().
#pragma once

#include <string>
#include <vector>

/// Marks an English text as one the player sees, so the catalogue's
/// extraction finds it; it is translated where it is drawn, by tr().
#define N_(text) text

namespace engine {

/// The languages the game has catalogues for, English first.
const std::vector<std::string>& supportedLanguages();

/// The language the desktop asks for: the first of LANGUAGE (a list),
/// LC_ALL, LC_MESSAGES and LANG that is set names it ("de_DE.UTF-8" is
/// "de"); one the game lacks, "C" or "POSIX" is English.
std::string languageFromEnvironment();

/// Reads the compiled catalogue at `path` for `language` (at most 4 MiB,
/// every offset checked); false, with a log line, for a missing or broken
/// file, and English stays.
bool loadTranslations(const std::string& language, const std::string& path);

/// Back to English (no catalogue).
void clearTranslations();

/// The language of the loaded catalogue, "en" without one.
const std::string& currentLanguage();

/// `english` in the current language, or `english` itself.
std::string tr(const std::string& english);

/// The pattern translated, then each "%s" in it replaced by the next of
/// `values` in turn ("%%" is one '%'), so that a sentence with numbers or
/// names is translated whole and each language puts them where it says them.
std::string trFormat(const std::string& pattern, const std::vector<std::string>& values);

}  // namespace engine
