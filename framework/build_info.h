// The game's name and version, shown by --version and the settings page.
#pragma once

namespace crisp {
const char* GameName();
const char* GameVersion();
}  // namespace crisp
