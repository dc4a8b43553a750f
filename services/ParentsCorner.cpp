// SPDX-License-Identifier: MIT
#include "services/ParentsCorner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/DesktopDirs.h"
#include "engine/Log.h"
#include "services/DesktopUtils.h"
#include "services/DialogOverlay.h"
#include "services/ParentalGate.h"

namespace {

constexpr const char* kKind = "parentsCorner";

/// The folders photos may go to: "" is the Pictures folder.
struct PhotoPlace {
    const char* name;
    const char* userDir;   // XDG user folder; "" for the Pictures default
    const char* fallback;  // under the home folder when the user folder is not set
};
constexpr std::array<PhotoPlace, 3> kPhotoPlaces = {{
    {"Pictures", "", ""},
    {"Desktop", "DESKTOP", "Desktop"},
    {"Documents", "DOCUMENTS", "Documents"},
}};

std::string folderOf(const PhotoPlace& place) {
    if (!*place.userDir) return "";
    return engine::desktopdirs::userDir(place.userDir)
        .value_or(engine::desktopdirs::home() + "/" + place.fallback);
}

/// Which of the places `folder` is; one that is none of them counts as its own (-1).
int placeOf(const std::string& folder) {
    for (size_t i = 0; i < kPhotoPlaces.size(); ++i)
        if (folderOf(kPhotoPlaces[i]) == folder) return static_cast<int>(i);
    return -1;
}

int percent(float volume) {
    return static_cast<int>(std::lround(volume * 100));
}

float stepped(float volume, float by) {
    return std::clamp(std::round((volume + by) * 10) / 10, 0.0f, 1.0f);
}

std::string onOff(bool on) {
    return on ? N_("on") : N_("off");
}

// The switches' buttons as whole texts, so that each is translated whole;
// each starts with its switch's name, which is how an answer is told apart.
constexpr std::array<const char*, 2> kSoundTexts = {N_("Sound: off"), N_("Sound: on")};
constexpr std::array<const char*, 2> kMoreGamesTexts = {N_("More Games: off"), N_("More Games: on")};
constexpr std::array<const char*, 4> kPhotosTexts = {N_("Photos: Pictures"), N_("Photos: Desktop"),
                                                     N_("Photos: Documents"), N_("Photos: own folder")};

/// Two buttons a row: the music pair, the effects pair, the switches, photos and Done.
DialogStyle cornerStyle(const DialogTexts& texts) {
    DialogStyle style;
    style.columns = 2;
    style.buttons.resize(texts.buttons.size());
    style.buttons.back().mark = DialogMarkKind::Tick;
    return style;
}

void showCorner(const std::shared_ptr<ParentsCorner::Changed>& changed) {
    const DialogTexts texts = ParentsCorner::texts(ParentSettings::current());
    DialogOverlay::shared().show(
        texts,
        [texts, changed](int button) {
            if (button < 0 || button >= static_cast<int>(texts.buttons.size())) return;
            const std::string& text = texts.buttons[static_cast<size_t>(button)];
            if (text == ParentsCorner::kDone) return;
            ParentSettings& settings = ParentSettings::current();
            settings = ParentsCorner::afterButton(settings, text);
            if (!ParentSettings::file().empty() && !ParentSettings::saveCurrent())
                engine::logMessage("Parents' corner: cannot keep the settings in %s",
                                   ParentSettings::file().c_str());
            engine::logMessage(
                "Parents' corner: music %d %%, effects %d %%, sound %s, More Games %s, photos in %s",
                percent(settings.musicVolume), percent(settings.effectsVolume),
                onOff(settings.soundOn).c_str(), onOff(settings.moreGames).c_str(),
                DesktopUtils::albumFolder().c_str());
            if (*changed) (*changed)(settings);
            showCorner(changed);
        },
        kKind, cornerStyle(texts));
}

}  // namespace

bool ParentsCorner::open(Changed changed) {
    if (isOpen() || ParentalGate::isOpen()) return false;
    auto shared = std::make_shared<Changed>(std::move(changed));
    return ParentalGate::ask([shared] { showCorner(shared); },
                             [] { engine::logMessage("Parents' corner: wrong answer at the gate"); });
}

void ParentsCorner::show(Changed changed) {
    showCorner(std::make_shared<Changed>(std::move(changed)));
}

bool ParentsCorner::isOpen() {
    DialogOverlay* overlay = DialogOverlay::current();
    return overlay && overlay->isShowing(kKind);
}

DialogTexts ParentsCorner::texts(const ParentSettings& s) {
    const int place = placeOf(s.picturesFolder);
    // The summary is drawn in the grown-up's language; the buttons' texts
    // stay the answers the corner compares, and are translated where drawn.
    std::string message = engine::trFormat(
        N_("Music %s %%, effects %s %%\nSound %s, More Games %s\nPhotos go to %s"),
        {std::to_string(percent(s.musicVolume)), std::to_string(percent(s.effectsVolume)),
         engine::tr(onOff(s.soundOn)), engine::tr(onOff(s.moreGames)), DesktopUtils::albumFolder()});
    return {kTitle,
            message,
            {kMusicDown, kMusicUp, kEffectsDown, kEffectsUp, kSoundTexts[s.soundOn ? 1 : 0],
             kMoreGamesTexts[s.moreGames ? 1 : 0], kPhotosTexts[place >= 0 ? static_cast<size_t>(place) : 3],
             kDone}};
}

ParentSettings ParentsCorner::afterButton(ParentSettings s, const std::string& text) {
    auto startsWith = [&text](const char* prefix) { return text.rfind(prefix, 0) == 0; };
    if (text == kMusicDown)
        s.musicVolume = stepped(s.musicVolume, -kVolumeStep);
    else if (text == kMusicUp)
        s.musicVolume = stepped(s.musicVolume, kVolumeStep);
    else if (text == kEffectsDown)
        s.effectsVolume = stepped(s.effectsVolume, -kVolumeStep);
    else if (text == kEffectsUp)
        s.effectsVolume = stepped(s.effectsVolume, kVolumeStep);
    else if (startsWith(kSound))
        s.soundOn = !s.soundOn;
    else if (startsWith(kMoreGames))
        s.moreGames = !s.moreGames;
    else if (startsWith(kPhotos))
        s.picturesFolder =
            folderOf(kPhotoPlaces[static_cast<size_t>(placeOf(s.picturesFolder) + 1) % kPhotoPlaces.size()]);
    return s;
}
