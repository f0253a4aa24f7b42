// The composition root may include every module.
#include "editor/qt/goals.h"
