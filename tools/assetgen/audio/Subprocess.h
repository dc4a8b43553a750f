// SPDX-License-Identifier: MIT
// Runs the outside programs of the sound pipeline (speech synthesiser, MP3
// encoder) from an argument list: no shell sees the arguments, so file names
// with spaces or '&' reach the program exactly as written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

/// Starts `argv[0]` (looked up on PATH) with `argv`, output discarded, errors
/// inherited, and waits for it. Throws when it cannot start, is killed or exits
/// non-zero; the message names the program and its last argument.
void runProgram(const std::vector<std::string>& argv);

/// Like runProgram, but a non-zero exit is returned instead of thrown, and
/// the program's stderr goes to `errorFile`.
int runProgramForExitCode(const std::vector<std::string>& argv, const std::filesystem::path& errorFile);

/// True when `program` is found on PATH.
bool programOnPath(const std::string& program);

}  // namespace assetgen
