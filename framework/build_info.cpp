/*
 * Supplies the name as a literal and the version from a macro.
 */
#include "framework/build_info.h"

const char* GameName() {
    return "Crispworks";
}
const char* GameVersion() {
    return CRISPWORKS_VERSION;
}
