#include "framework/build_info.h"

namespace crisp {
const char* GameName() { return "Crispworks"; }
const char* GameVersion() { return CRISPWORKS_VERSION; }
}  // namespace crisp
