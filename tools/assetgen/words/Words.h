// SPDX-License-Identifier: MIT
// The words drawn into pictures, in each of the game's languages. The
// translations are the game's own catalogues (po/<language>.po), so a sign
// says what the dialogs say. A drawing asks say("Spa") for its words; the
// scenery is drawn once in English, then the jobs with words once more per
// language into lang/<language>/, keeping only the pictures that had words.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

/// The languages besides English that pictures are drawn in.
const std::vector<std::string>& pictureLanguages();

/// Reads po/<language>.po for every picture language from `poFolder`; a
/// missing folder leaves English only (a generator run outside the tree).
void loadWordCatalogues(const std::filesystem::path& poFolder);

/// The msgid/msgstr pairs of one .po text (plain entries only; untranslated
/// and fuzzy ones are left out, as msgfmt leaves them out).
std::map<std::string, std::string> parsePo(const std::string& text);

/// Makes this thread draw in `language` ("en" for English) until another call.
void drawIn(const std::string& language);

/// `english` in this thread's language; notes that the picture being drawn
/// has words of its own in that language.
std::string say(const std::string& english);

/// Whether say() was called since the last call to this, and forgets it:
/// the picture written now is one with words.
bool takeHadWords();

}  // namespace assetgen
