#include "screen/screen.h"
#include "program/run.h"
#include <SDL.h>
