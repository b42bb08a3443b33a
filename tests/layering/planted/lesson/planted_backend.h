#include "platform/pictures/png_writer.h"
