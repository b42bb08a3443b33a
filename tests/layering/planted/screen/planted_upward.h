#include "lesson/pages.h"
