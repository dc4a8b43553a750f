// SPDX-License-Identifier: MIT
// A script of the `salon` program: one command per line, run in order.
//   wait SECONDS | down X Y | move X Y | up X Y | tap X Y
//   drag X1 Y1 X2 Y2 SECONDS | answer TEXT | screenshot FILE.png | tree FILE.json
//   back (the Android back key, which the window gives with Escape)
// '#' at the start of a line or after a blank starts a comment.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Tap, Drag, Answer, Screenshot, Tree, Back };
    Kind kind = Kind::Wait;
    int line = 0;        ///< line number in the file, from 1
    engine::Vec2 from;   ///< the point of down / move / up / tap, the start of a drag
    engine::Vec2 to;     ///< the end of a drag
    double seconds = 0;  ///< wait, drag
    std::string text;    ///< answer: the button; screenshot, tree: the file
};

class Script {
public:
    /// The largest script file read, far beyond any written by hand.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    /// The text of the script file `path`, or nothing with `error` saying
    /// why: only a regular file of at most kMaxFileBytes is read, never a
    /// folder, a device or a pipe.
    static std::optional<std::string> readFile(const std::string& path, std::string& error);

    /// The commands of `text`, or nothing with `error` naming the first
    /// malformed line ("line 3: ...").
    static std::optional<Script> parse(const std::string& text, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return m_commands; }

private:
    std::vector<ScriptCommand> m_commands;
};
