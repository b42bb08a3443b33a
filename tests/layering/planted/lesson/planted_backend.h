#include "platform/common/png_writer.h"
