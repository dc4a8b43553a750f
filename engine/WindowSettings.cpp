#include "engine/WindowSettings.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/DesktopDirs.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr int kMaxPoints = 16384;

int sizeValue(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return 0;
    auto value = it->get<long long>();
    return value >= 1 && value <= kMaxPoints ? static_cast<int>(value) : 0;
}

}  // namespace

std::string WindowSettings::defaultFile(const std::string& programName) {
    return desktopdirs::configHome() + "/" + programName + "/window.json";
}

WindowSettings WindowSettings::load(const std::string& file) {
    WindowSettings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) return settings;
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return settings;
    settings.width = sizeValue(json, "width");
    settings.height = sizeValue(json, "height");
    if (!settings.hasSize()) settings.width = settings.height = 0;
    auto fullscreen = json.find("fullscreen");
    settings.fullscreen = fullscreen != json.end() && fullscreen->is_boolean() && fullscreen->get<bool>();
    return settings;
}

bool WindowSettings::save(const std::string& file) const {
    std::error_code ec;
    const fs::path path(file);
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    nlohmann::json json{{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    const std::string temp = file + "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << json.dump(2) << '\n';
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
