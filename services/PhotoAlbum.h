// SPDX-License-Identifier: MIT
// The photo album on the desktop: a folder of the user's pictures named after
// the game. Every photo is copied in under a new name made of the time and a
// counter; an existing file is never overwritten.
#pragma once

#include <cstddef>
#include <string>

class PhotoAlbum {
public:
    /// The folder inside the pictures folder that holds the game's photos.
    static constexpr const char* kFolderName = "Salon";

    /// The folder the desktop calls Pictures (XDG_PICTURES_DIR of the user's
    /// "user-dirs.dirs", unless that is the home folder itself), else ~/Pictures.
    static std::string defaultPicturesFolder();
    /// Copies the JPEG file at `source` into `folder` (made with its parents
    /// when missing) as "salon-YYYYMMDD-HHMMSS-N.jpg". The copy's full path,
    /// or "" when `source` is not a readable JPEG or the copy failed (nothing
    /// is left behind then).
    static std::string addPhoto(const std::string& source, const std::string& folder);
    /// The same for the JPEG bytes themselves; on failure the reason goes to
    /// `reason`.
    static std::string addPhotoData(const std::string& jpeg, const std::string& folder, std::string* reason);
    /// Removes the hidden temporary files that saves of ended processes left
    /// in `folder` (a save holds its temporary file locked while it lives);
    /// the number removed.
    static int removeStaleTemporaryFiles(const std::string& folder);
    /// The largest photo copied from a file, in bytes.
    static constexpr size_t kMaxPhotoBytes = size_t(64) << 20;
};
