#pragma once

#include <filesystem>

#include "platform/common/key_script.h"
#include "program/options.h"

// The places a run writes to, checked before it starts, so that a bad one is
// refused before any work is done rather than at the first shot or the end: the
// folder for the shots (made when missing), each shot's file, the screenshot and
// the record file and the transcript. Each must be a regular file, or none yet, in
// a folder that can be written (the record and the transcript may also be a pipe
// or a device); none may be the key file, and no picture the record file or the
// transcript. The flight tables of --trail and --trail-pixels may be none of these
// files, nor each other. Throws UsageError naming the option and the path.
void check_output_paths(const Options& options, const script::Script& script);

// Two names of one file: the same file once both exist (through links too), the
// same place while neither does.
bool same_file(const std::filesystem::path& first, const std::filesystem::path& second);
