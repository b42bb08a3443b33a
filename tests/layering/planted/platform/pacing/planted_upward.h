#pragma once

// The pace reaching up into the program.
#include "program/cli/options.h"
