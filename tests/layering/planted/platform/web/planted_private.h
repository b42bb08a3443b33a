#include "screen/flood_fill.h"
#include "platform/web/web_platform.h"
