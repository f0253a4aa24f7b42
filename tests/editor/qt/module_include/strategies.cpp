// A window that makes another table's list itself.
#include "editor/qt/goals.h"
