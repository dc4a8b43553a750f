// The layers of the code depend downwards only: every `#include "dir/..."`
// of a source in a layer folder names that layer or one below it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// One upward include: the file name as the caller gave it, the line counted from 1, and the quoted
// path without its quotes.
struct Violation {
    std::string file;
    int line;
    std::string include;
};

/// Every include of a higher layer in `text`, a source of layer `rank`.
std::vector<Violation> upwardIncludes(const std::string& file, const std::string& text, int rank) {
    std::vector<Violation> found;
    std::istringstream in(text);
    std::string line;
    // The count rises in the loop header, so lines left by a `continue` below still count and the
    // reported number matches an editor's.
    for (int number = 1; std::getline(in, line); ++number) {
        // #include "dir/...", with blanks allowed around the '#'.
        size_t at = line.find_first_not_of(" \t");
        // An include behind `//` also stops here, because its first non-blank character is a
        // slash.
        if (at == std::string::npos || line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        // A line that ends early merely compares unequal; `at` is inside the line here, so
        // compare() can't throw.
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        at = line.find_first_not_of(" \t", at + 7);
        // Includes in angle brackets drop out here, even if their path begins with a layer's name.
        if (at == std::string::npos || line[at] != '"') continue;
        size_t close = line.find('"', at + 1);
        if (close == std::string::npos) continue;
        // Both quotes are left out: for `#include "app/main.h"` they stand at 9 and 20, and
        // substr(10, 10) gives the path.
        std::string path = line.substr(at + 1, close - at - 1);
        size_t slash = path.find('/');
        // A path without a folder names no layer to compare.
        if (slash == std::string::npos) continue;
        // Strictly greater, so a layer may include itself: from env (2), "env/common.h" passes and
        // "promo/MoreGamesUI.h" (4) is recorded.
        if (rankOf(path.substr(0, slash)) > rank) found.push_back({file, number, path});
    }
    return found;
}

std::string describe(const std::vector<Violation>& vs) {
    std::string out;
    for (const auto& v : vs)
        out += v.file + ":" + std::to_string(v.line) + " includes \"" + v.include + "\"\n";
    return out;
}

}  // namespace

TEST(Layering, CheckerFindsUpwardIncludesOnly) {
    struct Case {
        const char* text;
        int rank;
        size_t violations;
    } cases[] = {
        {"#include \"engine/Node.h\"\n", rankOf("toolkit"), 0},
        {"#include \"toolkit/Layer.h\"\n", rankOf("toolkit"), 0},
        {"#include \"scenes/scene_home.h\"\n", rankOf("toolkit"), 1},
        {"  #  include \"app/main.h\" // comment\n", rankOf("services"), 1},
        {"#include <app/main.h>\n#include \"tools/x.h\"\n", rankOf("engine"), 0},
        {"#include \"env/common.h\"\n#include \"promo/MoreGamesUI.h\"\n", rankOf("env"), 1},
    };
    for (const auto& c : cases) {
        auto found = upwardIncludes("x.cpp", c.text, c.rank);
        EXPECT_EQ(found.size(), c.violations) << c.text;
    }
    auto found = upwardIncludes("toolkit/Menu.cpp", "\n\n#include \"scenes/a.h\"\n", rankOf("toolkit"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(describe(found), "toolkit/Menu.cpp:3 includes \"scenes/a.h\"\n");
}

TEST(Layering, NoSourceIncludesAHigherLayer) {
    const fs::path root = SALON_SOURCE_DIR;
    std::vector<Violation> all;
    size_t files = 0;
    for (const auto& layer : kLayers) {
        // The directory iterator would throw on a folder that doesn't exist.
        if (!fs::exists(root / layer)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Paths are reported relative to the source root, which keeps the message short and
            // the same on every machine.
            auto found = upwardIncludes(fs::relative(entry.path(), root).string(), text, rankOf(layer));
            all.insert(all.end(), found.begin(), found.end());
            ++files;
        }
    }
    // Guards against an empty pass: with a wrong root no folder is found, nothing is scanned, and
    // the check below would succeed.
    EXPECT_GT(files, 50u);
    EXPECT_TRUE(all.empty()) << describe(all);
}
