// SPDX-License-Identifier: MIT
#include "engine/ParticleEmitterConfig.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

using Config = ParticleEmitterConfig;

// Which keys are needed depends on the emitter type; the rest default.
enum class Need { Always, Gravity, Radial, Optional };

// One row of the table that fill() walks: the key to look for, a way to reach the member, and when
// its absence is an error. The loop has no code for single keys, so a new float key needs only a
// new row.
struct NumberKey {
    const char* key;
    /// Another spelling some tools write ("" when none).
    const char* alias;
    // Returns a reference so that fill() can write through it. A function, unlike a plain pointer
    // to member, can also reach nested floats such as gravity.x; the lambdas in the table capture
    // nothing, which is what lets them convert to this pointer type.
    float& (*field)(Config&);
    Need need;
};

// The numeric keys of the format, each with the member it fills.
const NumberKey kNumberKeys[] = {
    {"duration", "", [](Config& c) -> float& { return c.duration; }, Need::Always},
    {"angle", "", [](Config& c) -> float& { return c.angle; }, Need::Optional},
    {"angleVariance", "", [](Config& c) -> float& { return c.angleVariance; }, Need::Optional},
    {"speed", "", [](Config& c) -> float& { return c.speed; }, Need::Gravity},
    {"speedVariance", "", [](Config& c) -> float& { return c.speedVariance; }, Need::Optional},
    {"gravityx", "", [](Config& c) -> float& { return c.gravity.x; }, Need::Optional},
    {"gravityy", "", [](Config& c) -> float& { return c.gravity.y; }, Need::Optional},
    {"radialAcceleration", "", [](Config& c) -> float& { return c.radialAcceleration; }, Need::Optional},
    {"radialAccelVariance", "radialAccelerationVariance",
     [](Config& c) -> float& { return c.radialAccelVariance; }, Need::Optional},
    {"tangentialAcceleration", "", [](Config& c) -> float& { return c.tangentialAcceleration; },
     Need::Optional},
    {"tangentialAccelVariance", "tangentialAccelerationVariance",
     [](Config& c) -> float& { return c.tangentialAccelVariance; }, Need::Optional},
    {"maxRadius", "", [](Config& c) -> float& { return c.maxRadius; }, Need::Radial},
    {"maxRadiusVariance", "", [](Config& c) -> float& { return c.maxRadiusVariance; }, Need::Optional},
    {"minRadius", "", [](Config& c) -> float& { return c.minRadius; }, Need::Optional},
    {"minRadiusVariance", "", [](Config& c) -> float& { return c.minRadiusVariance; }, Need::Optional},
    {"rotatePerSecond", "", [](Config& c) -> float& { return c.rotatePerSecond; }, Need::Optional},
    {"rotatePerSecondVariance", "", [](Config& c) -> float& { return c.rotatePerSecondVariance; },
     Need::Optional},
    {"particleLifespan", "", [](Config& c) -> float& { return c.particleLifespan; }, Need::Always},
    {"particleLifespanVariance", "", [](Config& c) -> float& { return c.particleLifespanVariance; },
     Need::Optional},
    {"startParticleSize", "", [](Config& c) -> float& { return c.startParticleSize; }, Need::Always},
    {"startParticleSizeVariance", "", [](Config& c) -> float& { return c.startParticleSizeVariance; },
     Need::Optional},
    {"finishParticleSize", "", [](Config& c) -> float& { return c.finishParticleSize; }, Need::Always},
    {"finishParticleSizeVariance", "FinishParticleSizeVariance",
     [](Config& c) -> float& { return c.finishParticleSizeVariance; }, Need::Optional},
    {"startColorRed", "", [](Config& c) -> float& { return c.startColor.r; }, Need::Optional},
    {"startColorGreen", "", [](Config& c) -> float& { return c.startColor.g; }, Need::Optional},
    {"startColorBlue", "", [](Config& c) -> float& { return c.startColor.b; }, Need::Optional},
    {"startColorAlpha", "", [](Config& c) -> float& { return c.startColor.a; }, Need::Optional},
    {"startColorVarianceRed", "", [](Config& c) -> float& { return c.startColorVariance.r; }, Need::Optional},
    {"startColorVarianceGreen", "", [](Config& c) -> float& { return c.startColorVariance.g; },
     Need::Optional},
    {"startColorVarianceBlue", "", [](Config& c) -> float& { return c.startColorVariance.b; },
     Need::Optional},
    {"startColorVarianceAlpha", "", [](Config& c) -> float& { return c.startColorVariance.a; },
     Need::Optional},
    {"finishColorRed", "", [](Config& c) -> float& { return c.finishColor.r; }, Need::Optional},
    {"finishColorGreen", "", [](Config& c) -> float& { return c.finishColor.g; }, Need::Optional},
    {"finishColorBlue", "", [](Config& c) -> float& { return c.finishColor.b; }, Need::Optional},
    {"finishColorAlpha", "", [](Config& c) -> float& { return c.finishColor.a; }, Need::Optional},
    {"finishColorVarianceRed", "", [](Config& c) -> float& { return c.finishColorVariance.r; },
     Need::Optional},
    {"finishColorVarianceGreen", "", [](Config& c) -> float& { return c.finishColorVariance.g; },
     Need::Optional},
    {"finishColorVarianceBlue", "", [](Config& c) -> float& { return c.finishColorVariance.b; },
     Need::Optional},
    {"finishColorVarianceAlpha", "", [](Config& c) -> float& { return c.finishColorVariance.a; },
     Need::Optional},
    {"rotationStart", "", [](Config& c) -> float& { return c.rotationStart; }, Need::Optional},
    {"rotationStartVariance", "", [](Config& c) -> float& { return c.rotationStartVariance; },
     Need::Optional},
    {"rotationEnd", "", [](Config& c) -> float& { return c.rotationEnd; }, Need::Optional},
    {"rotationEndVariance", "", [](Config& c) -> float& { return c.rotationEndVariance; }, Need::Optional},
    {"sourcePositionx", "", [](Config& c) -> float& { return c.sourcePosition.x; }, Need::Optional},
    {"sourcePositiony", "", [](Config& c) -> float& { return c.sourcePosition.y; }, Need::Optional},
    {"sourcePositionVariancex", "", [](Config& c) -> float& { return c.sourcePositionVariance.x; },
     Need::Optional},
    {"sourcePositionVariancey", "", [](Config& c) -> float& { return c.sourcePositionVariance.y; },
     Need::Optional},
};

// Keys read as whole numbers into int members.
struct IntegerKey {
    const char* key;
    int& (*field)(Config&);
    // When false, a missing key is skipped and the member keeps the value it had in the freshly
    // made Config.
    bool required;
};

const IntegerKey kIntegerKeys[] = {
    {"maxParticles", [](Config& c) -> int& { return c.maxParticles; }, true},
    {"blendFuncSource", [](Config& c) -> int& { return c.blendFuncSource; }, false},
    {"blendFuncDestination", [](Config& c) -> int& { return c.blendFuncDestination; }, false},
};

/// One value of the property list's top dictionary.
struct Value {
    // Kept beside the text because number() accepts by element name: a string element holding "5"
    // does not count as a number.
    std::string type;  // element name: real, integer, string, true, false, ...
    std::string text;
};

// Reads a real or integer element, and answers nothing for other element types, empty text,
// trailing characters or a value that is not finite. "12.5" followed by a newline gives 12.5;
// "12px" stops at the "p" and gives nothing.
std::optional<double> number(const Value& v) {
    if (v.type != "real" && v.type != "integer") return std::nullopt;
    const char* begin = v.text.c_str();
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
    // The finite check is needed on top of the parse because strtod itself accepts words such as
    // "inf" and "nan".
    if (end == begin || (end && *end != '\0') || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Always answers false, so a check can record its reason and leave in one statement. A null
// `error` just drops the reason.
bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

// Flattens the top dictionary into `values`, which fill() then searches by name. Nothing is
// checked here about which keys exist or what they hold; that is left to fill().
bool readDictionary(const std::string& text, std::map<std::string, Value>& values, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed)
        return fail(error, std::string("not a property list (") + parsed.description() + " at byte " +
                               std::to_string(parsed.offset) + ")");
    // pugixml answers an empty node when asked for a child of an empty node, so one test covers
    // both a missing "plist" and a missing "dict".
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return fail(error, "not a property list with a dictionary");
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // Key and value are siblings, tied together only by their order. pugixml's default parsing
        // drops comments and whitespace-only text, so those do not come between the two.
        pugi::xml_node value = key.next_sibling();
        // Two keys in a row mean that the first has no value. Without this test the second key
        // would be stored as the value of the first.
        if (!value || std::string(value.name()) == "key")
            return fail(error, std::string("key \"") + key.child_value() + "\" has no value");
        // A key that appears twice keeps its last value.
        values[key.child_value()] = {value.name(), value.child_value()};
    }
    return true;
}

// Looks up `key` first and `alias` only when that is absent, so the main spelling wins if a file
// has both. `alias` must not be null; "" means none. The result points into `values` and is valid
// only as long as that map entry lives.
const Value* find(const std::map<std::string, Value>& values, const char* key, const char* alias) {
    if (auto it = values.find(key); it != values.end()) return &it->second;
    if (*alias)
        if (auto it = values.find(alias); it != values.end()) return &it->second;
    return nullptr;
}

// Copies the values into `config` and stops at the first problem. The order matters: the emitter
// type must be known before the float keys, since it decides which of them are required. On
// failure `config` may be partly filled, and parse() throws it away.
bool fill(const std::map<std::string, Value>& values, Config& config, std::string* error) {
    for (const auto& k : kIntegerKeys) {
        const Value* v = find(values, k.key, "");
        if (!v) {
            if (k.required) return fail(error, std::string("missing key \"") + k.key + "\"");
            continue;
        }
        auto n = number(*v);
        // Whole numbers are judged by value, so a real element with 12.0 passes and 12.5 fails.
        // The 1e9 limit keeps the cast below within a 32-bit int.
        if (!n || std::trunc(*n) != *n || std::fabs(*n) > 1e9)
            return fail(error, std::string("\"") + k.key + "\" must be a whole number");
        k.field(config) = static_cast<int>(*n);
    }
    // Tested after the loop, when the required key is certain to have been read.
    if (config.maxParticles < 1 || config.maxParticles > Config::kMostParticles)
        return fail(error, "\"maxParticles\" " + std::to_string(config.maxParticles) +
                               " is not between 1 and " + std::to_string(Config::kMostParticles));

    const Value* type = find(values, "emitterType", "");
    if (!type) return fail(error, "missing key \"emitterType\"");
    auto typeNumber = number(*type);
    if (!typeNumber || (*typeNumber != 0 && *typeNumber != 1))
        return fail(error, "\"emitterType\" must be 0 or 1");
    config.emitterType = *typeNumber == 0 ? Config::EmitterType::Gravity : Config::EmitterType::Radial;

    for (const auto& k : kNumberKeys) {
        const Value* v = find(values, k.key, k.alias);
        if (!v) {
            // With emitter type 1, a file without "speed" is accepted but one without "maxRadius"
            // is refused; with type 0 it is the other way round.
            bool needed = k.need == Need::Always ||
                          (k.need == Need::Gravity && config.emitterType == Config::EmitterType::Gravity) ||
                          (k.need == Need::Radial && config.emitterType == Config::EmitterType::Radial);
            if (needed) return fail(error, std::string("missing key \"") + k.key + "\"");
            continue;
        }
        auto n = number(*v);
        // The limit lies below the largest float, about 3.4e38, so the narrowing cast stays
        // finite.
        if (!n || std::fabs(*n) > 1e30) return fail(error, std::string("\"") + k.key + "\" must be a number");
        k.field(config) = static_cast<float>(*n);
    }
    // Tested on the stored float, not on the parsed double: 1e-60 is above 0 as a double but
    // becomes 0 when narrowed, and is refused here.
    if (!(config.particleLifespan > 0)) return fail(error, "\"particleLifespan\" must be above 0");

    const Value* texture = find(values, "textureFileName", "");
    if (!texture) return fail(error, "missing key \"textureFileName\"");
    if (texture->type != "string" || texture->text.empty())
        return fail(error, "\"textureFileName\" must name an image");
    config.textureFileName = texture->text;
    return true;
}

}  // namespace

// Works on text alone and touches no files, so texturePath is not filled in here; load() does
// that. `error` may be null, and is written only on failure.
std::optional<ParticleEmitterConfig> ParticleEmitterConfig::parse(const std::string& text,
                                                                  std::string* error) {
    std::map<std::string, Value> values;
    if (!readDictionary(text, values, error)) return std::nullopt;
    ParticleEmitterConfig config;
    if (!fill(values, config, error)) return std::nullopt;
    return config;
}

// Finds and reads the file, has parse() check it, then locates the texture. Each refusal logs one
// line with the name as the caller gave it and answers nothing, so a returned config has a
// non-empty texturePath.
std::optional<ParticleEmitterConfig> ParticleEmitterConfig::load(const std::string& file) {
    // Its return type is that of std::nullopt, which converts to the optional that load() returns,
    // so each failing step can log and leave in one statement.
    auto refuse = [&](const std::string& reason) {
        logMessage("Particles: cannot use \"%s\": %s", file.c_str(), reason.c_str());
        return std::nullopt;
    };
    const FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(file);
    if (path.empty()) return refuse("file not found");
    auto text = files.getStringFromFile(path);
    if (!text) return refuse("file cannot be read");
    std::string error;
    auto config = parse(*text, &error);
    if (!config) return refuse(error);

    // The texture lies next to the file, or else on the search paths.
    namespace fs = std::filesystem;
    // Passing an error code makes is_regular_file answer false instead of throwing, so a path that
    // cannot be examined falls through to the search paths.
    std::error_code ec;
    // For a file at "fx/fire.plist" that names "spark.png" this gives "fx/spark.png".
    fs::path beside = fs::path(path).parent_path() / config->textureFileName;
    if (fs::is_regular_file(beside, ec))
        config->texturePath = beside.string();
    else
        config->texturePath = files.fullPathForFilename(config->textureFileName);
    // An empty path is how the lookup reports that nothing was found, as with the file itself
    // above.
    if (config->texturePath.empty()) return refuse("texture \"" + config->textureFileName + "\" not found");
    return config;
}

}  // namespace engine
