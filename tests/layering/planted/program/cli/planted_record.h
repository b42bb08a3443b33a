#pragma once

// The command line reaching into a record.
#include "program/results_file.h"
