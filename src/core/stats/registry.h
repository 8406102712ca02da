#pragma once

// The registration table: every statistics method class in the order the user sees them.

#include "stats/stat_class.h"

#include <span>

namespace brevant::stats {

std::span<const TStatClass* const> RegisteredClasses();

} // namespace brevant::stats
