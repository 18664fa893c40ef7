// The game's name and version, shown by --version and the settings page.
#pragma once

const char* GameName();
const char* GameVersion();
