#pragma once

#include "lower/low.h"
