#pragma once

// The keys reaching up into the pictures.
#include "platform/pictures/png_writer.h"
