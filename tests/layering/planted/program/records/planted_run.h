#pragma once

// A record reaching up into the run that feeds it.
#include "program/run.h"
