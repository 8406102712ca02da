#include "util/progress.h"

namespace brevant::util {

TProgress& NullProgress() {
    static TProgress none;
    return none;
}

} // namespace brevant::util
