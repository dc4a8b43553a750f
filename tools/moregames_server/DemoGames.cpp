// SPDX-License-Identifier: MIT
#include "DemoGames.h"

#include <nlohmann/json.hpp>

// Keeps the fixed table of demo games and builds the JSON catalogue from it. A game's id ties the
// parts together: lookups compare it, the icon's file name is derived from it, and the catalogue
// puts it into its addresses. The table is built on the first call and lives until the program
// exits, so the references and pointers handed out stay valid.
const std::vector<DemoGame>& demoGames() {
    static const std::vector<DemoGame> games = {
        {"bakery", "Cr\u00e8me Br\u00fbl\u00e9e Bakery",
         "Bake, decorate and serve the sweetest cakes in town \U0001F370", 0xFF9EC4, 0xE2457A,
         Emblem::Cupcake},
        {"nailspa", "Se\u00f1orita Nail Spa", "Paint, polish and sparkle: fifty nail designs to try \u2728",
         0xC59BFF, 0x7B4FD6, Emblem::Flower},
        {"ponies", "Zo\u00eb's Pony Stables", "Brush, braid and dress up your very own pony \U0001F434",
         0x9EE6C4, 0x2E9E6E, Emblem::Heart},
        {"ballet", "Ballet \u00c9toile", "Costumes, make-up and a grand show on stage \u2B50", 0xFFD98A,
         0xE59A1C, Emblem::Star},
    };
    return games;
}

const DemoGame* findDemoGame(const std::string& id) {
    for (const DemoGame& game : demoGames()) {
        // The std::string on the left makes this compare characters; two const char* would compare
        // addresses.
        if (id == game.id) return &game;
    }
    return nullptr;
}

std::string iconFileName(const DemoGame& game) {
    return std::string(game.id) + "-v1.png";
}

std::string catalogueJSON(int port) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    nlohmann::json apps = nlohmann::json::array();
    for (const DemoGame& game : demoGames()) {
        // Ids go into the addresses unescaped, so they must hold only characters that are plain in
        // a URL: "ponies" gives /icons/ponies-v1.png and /click?app=ponies.
        apps.push_back({
            {"name", game.name},
            {"icon", base + "/icons/" + iconFileName(game)},
            {"url", base + "/games/" + game.id},
            {"click_callback", base + "/click?app=" + game.id},
            {"bundle_id", std::string("com.sparkleworks.") + game.id},
            {"description", game.description},
        });
    }
    nlohmann::json document = {{"apps", apps}};
    // ensure_ascii writes the names the way catalogue servers do: \u escapes,
    // with a surrogate pair for a character beyond the first plane.
    return document.dump(2, ' ', true) + "\n";
}
