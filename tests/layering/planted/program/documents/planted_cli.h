#pragma once

// A document reaching into the command line.
#include "program/cli/options.h"
