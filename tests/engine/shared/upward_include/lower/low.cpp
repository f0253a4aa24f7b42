// A lower folder reaching up: the layer check must reject this tree.
#include "lower/low.h"
#include "upper/high.h"
