// SPDX-License-Identifier: MIT
// Where a desktop program keeps its files: the home folder, the XDG base
// directories for data and settings, and the user's own folders named in
// "user-dirs.dirs" (Pictures, Music, ...). Nothing here creates a folder;
// writers create theirs when they first write.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine::desktopdirs {

/// $HOME, else the password database's home, else "/tmp".
std::string home();
/// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string dataHome();
/// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string configHome();

/// The value of `XDG_<name>_DIR` in the text of a "user-dirs.dirs" file, read
/// the way the desktop's file manager reads it: one assignment per line,
/// blanks around "=", the value in double quotes, either "$HOME" followed by
/// "/..." or nothing, or an absolute path (any other value is ignored); the
/// last assignment of a name counts, backslash escapes a quote, a
/// backslash, "$" or "`", and trailing slashes are dropped. Nothing when no
/// line sets the name.
std::optional<std::string> parseUserDir(const std::string& fileText, const std::string& name,
                                        const std::string& homeFolder);
/// The user's folder `name` ("PICTURES", "MUSIC", ...) from
/// configHome()/user-dirs.dirs; nothing when the file is missing, does not
/// set it, or sets it to the home folder itself (how a folder is switched off).
/// The file is refused unless it is a regular file of at most
/// kMaxUserDirsBytes (the desktop writes a few hundred).
std::optional<std::string> userDir(const std::string& name);
constexpr size_t kMaxUserDirsBytes = 64 * 1024;

}  // namespace engine::desktopdirs
