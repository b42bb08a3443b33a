#pragma once

// The command line reaching into a record.
#include "program/records/results_file.h"
