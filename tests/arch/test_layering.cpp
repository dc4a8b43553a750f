// SPDX-License-Identifier: MIT
// The layers of the code depend downwards only: no source of a layer folder
// includes a header of a higher layer (in quotes or angle brackets) or
// declares a type that a higher layer defines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bottom to top.
const std::vector<std::string> kLayers = {"engine", "services", "env",    "toolkit",
                                          "promo",  "content",  "scenes", "app"};

// The index in kLayers is the rank, so engine is 0, env is 2 and app is 7. A folder outside the
// list gives -1, which is below every layer's rank, so an include of it can't count as upward.
int rankOf(const std::string& dir) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == dir) return static_cast<int>(i);
    return -1;
}

struct Violation {
    std::string file;
    int line;
    std::string what;
};

/// The text of a source line before its `//` comment.
std::string code(const std::string& line) {
    const size_t comment = line.find("//");
    return comment == std::string::npos ? line : line.substr(0, comment);
}

/// Each class or struct name in `line` with whether the line only declares
/// it (`class X;`) or begins its definition (`class X {`, `class X : ...`,
/// `class X final`, or the name ending the line before its brace).
/// Template parameters (`class T>`, `class T,`) are neither.
std::vector<std::pair<std::string, bool>> classNames(const std::string& line) {
    static const std::regex kClass(R"(\b(?:class|struct)\s+([A-Za-z_]\w*)\s*(;|\{|:(?!:)|final\b|$))");
    std::vector<std::pair<std::string, bool>> names;
    const std::string text = code(line);
    for (std::sregex_iterator it(text.begin(), text.end(), kClass), end; it != end; ++it)
        names.emplace_back((*it)[1].str(), (*it)[2].str() == ";");
    return names;
}

/// The lowest layer that defines each class or struct, from the sources' texts.
using TypeLayers = std::map<std::string, int>;

void addDefinitions(const std::string& text, int rank, TypeLayers& types) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        for (const auto& [name, declarationOnly] : classNames(line))
            if (!declarationOnly) {
                auto [it, added] = types.try_emplace(name, rank);
                if (!added) it->second = std::min(it->second, rank);
            }
}

/// Every include of a higher layer's header and every declaration of a
/// type only a higher layer defines, in `text`, a source of layer `rank`.
std::vector<Violation> upwardReferences(const std::string& file, const std::string& text, int rank,
                                        const TypeLayers& types) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([A-Za-z_]\w*)/([^">]*)[">])");
    std::vector<Violation> found;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch include;
        if (std::regex_search(line, include, kInclude)) {
            if (rankOf(include[1]) > rank)
                found.push_back({file, number, "includes " + include[1].str() + "/" + include[2].str()});
            continue;
        }
        for (const auto& [name, declarationOnly] : classNames(line)) {
            if (!declarationOnly) continue;
            auto it = types.find(name);
            if (it != types.end() && it->second > rank)
                found.push_back({file, number, "declares " + name + " of " + kLayers[it->second]});
        }
    }
    return found;
}

std::string describe(const std::vector<Violation>& vs) {
    std::string out;
    for (const auto& v : vs) out += v.file + ":" + std::to_string(v.line) + " " + v.what + "\n";
    return out;
}

// Places where a lower layer still names a higher layer's type, until the
// type moves. Each must still occur: one that no longer does fails the test,
// so that the list only shrinks.
const std::vector<std::string> kAwaitingMove = {};

}  // namespace

TEST(Layering, CheckerCatchesEveryPlantedUpwardReference) {
    TypeLayers types;
    addDefinitions("class DressRoot : public Layer {\n", rankOf("scenes"), types);
    addDefinitions("struct MoreGamesData {\n", rankOf("promo"), types);
    addDefinitions("class Node\n{\n", rankOf("engine"), types);
    addDefinitions("template <class T> struct Holder final {\n", rankOf("toolkit"), types);
    struct Case {
        const char* text;
        const char* layer;
        size_t violations;
    } cases[] = {
        {"#include \"engine/Node.h\"\n", "toolkit", 0},
        {"#include \"toolkit/Layer.h\"\n", "toolkit", 0},
        {"#include \"scenes/scene_home.h\"\n", "toolkit", 1},
        {"  #  include \"app/main.h\" // comment\n", "services", 1},
        {"#include <app/main.h>\n", "engine", 1},
        {"#include <scenes/scene_dress.h>\n#include <vector>\n#include <nlohmann/json.hpp>\n", "env", 1},
        {"#include \"tools/x.h\"\n#include <SDL2/SDL.h>\n", "engine", 0},
        {"#include \"env/common.h\"\n#include \"promo/MoreGamesUI.h\"\n", "env", 1},
        {"class DressRoot;\n", "toolkit", 1},
        {"namespace scenes { class DressRoot; }\n", "content", 1},
        {"struct MoreGamesData;\nclass Node;\n", "env", 1},
        {"class DressRoot;\n", "scenes", 0},
        {"class Node;\nclass Unknown;\n", "engine", 0},
        {"// class DressRoot;\n", "engine", 0},
        {"template <class T> void f(T);\nstruct Holder;\n", "env", 1},
    };
    for (const auto& c : cases) {
        auto found = upwardReferences("x.cpp", c.text, rankOf(c.layer), types);
        EXPECT_EQ(found.size(), c.violations) << c.layer << ": " << c.text << describe(found);
    }
    auto found = upwardReferences("toolkit/Menu.cpp", "\n\n#include \"scenes/a.h\"\nclass DressRoot;\n",
                                  rankOf("toolkit"), types);
    EXPECT_EQ(describe(found),
              "toolkit/Menu.cpp:3 includes scenes/a.h\ntoolkit/Menu.cpp:4 declares DressRoot of scenes\n");
}

TEST(Layering, NoSourceReachesAHigherLayer) {
    const fs::path root = SALON_SOURCE_DIR;
    struct Source {
        std::string name;
        std::string text;
        int rank;
    };
    std::vector<Source> sources;
    TypeLayers types;
    for (const auto& layer : kLayers) {
        if (!fs::exists(root / layer)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            addDefinitions(text, rankOf(layer), types);
            sources.push_back({fs::relative(entry.path(), root).string(), std::move(text), rankOf(layer)});
        }
    }
    EXPECT_GT(sources.size(), 50u);
    std::vector<std::string> awaiting = kAwaitingMove;
    std::vector<Violation> all;
    for (const auto& source : sources)
        for (const auto& v : upwardReferences(source.name, source.text, source.rank, types)) {
            auto known = std::find(awaiting.begin(), awaiting.end(), v.file + " " + v.what);
            if (known != awaiting.end())
                awaiting.erase(known);
            else
                all.push_back(v);
        }
    EXPECT_TRUE(all.empty()) << describe(all);
    for (const auto& gone : awaiting)
        ADD_FAILURE() << "no longer found, delete it from kAwaitingMove: " << gone;
}

TEST(Layering, TheEngineNamesNoProgram) {
    // The program passes its name, folders and user agent down; no text of
    // the engine names the game.
    const fs::path root = SALON_SOURCE_DIR;
    std::string found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "engine")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // The words inside string literals, lower-cased.
            std::string literals;
            bool inside = false;
            for (size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '"' && (i == 0 || line[i - 1] != '\\'))
                    inside = !inside;
                else if (inside)
                    literals += static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
            }
            if (literals.find("salon") != std::string::npos || literals.find("beauty") != std::string::npos)
                found += fs::relative(entry.path(), root).string() + ":" + std::to_string(number) + "\n";
        }
    }
    EXPECT_TRUE(found.empty()) << found;
}

TEST(Layering, NoLayersTestIncludesAHigherLayer) {
    // Each layer's test program links that layer only; a header-only
    // include of a higher layer would still slip past the linker.
    const fs::path root = SALON_SOURCE_DIR;
    const TypeLayers noTypes;
    std::vector<Violation> all;
    for (const auto& layer : kLayers) {
        const fs::path folder = root / "tests" / layer;
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The scenes' tests play through the game's start-up (support/AppFixture.h).
            const int rank = layer == "scenes" ? rankOf("app") : rankOf(layer);
            auto found = upwardReferences(fs::relative(entry.path(), root).string(), text, rank, noTypes);
            all.insert(all.end(), found.begin(), found.end());
            if (layer != "scenes" && layer != "app" &&
                text.find("\"support/AppFixture.h\"") != std::string::npos)
                all.push_back(
                    {fs::relative(entry.path(), root).string(), 0, "includes support/AppFixture.h"});
        }
    }
    EXPECT_TRUE(all.empty()) << describe(all);
}
